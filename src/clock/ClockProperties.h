// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// The clock's persisted properties, each written once: the table the
// declarations, the setters, loading, saving and the descriptions are made from.
#pragma once

#include <QDateTime>
#include <QString>

#include <array>
#include <cstddef>
#include <type_traits>

// One row per property, in the order in which they are written and read;
// each row three lines. Columns:
//   name         the property, its getter and (with "set") its setter
//   type         its type as the getter gives it and the setter takes it
//   default      its default, as kept (ClockProperties::Kept), worked out in
//                a member of Clock (so the host's colour and font, today)
//   new          Init: InitProperties gives it its default; Fresh: it keeps a
//                fresh object's value (false, 0, empty), which is its default
//   key          the store's key and the change notice: the stored format,
//                spelled apart from the name so that renaming an accessor in
//                the code cannot quietly change what is saved
//   setter       Generated: stores, then the two steps below; HandWritten: in
//                Clock.cpp, as it does more first (and then the same steps)
//   then         what the setter works out after the notice
//                (ClockProperties::Then)
//   redraws      what the setter draws at the end (ClockProperties::Redraws)
//   description  the one line a property browser shows
// moc expands this list in the Q_PROPERTY and Q_CLASSINFO lines of Clock.h.
// clang-format off
#define MARIVELLE_CLOCK_PROPERTIES(X)                                                              \
    X(Active, bool, false, Fresh,                                                                  \
      "Active", HandWritten, Nothing, Face,                                                        \
      "Returns/sets whether the clock runs.")                                                      \
    X(AlarmTime, QString, QString(), Fresh,                                                        \
      "AlarmTime", HandWritten, Nothing, Face,                                                     \
      "Returns/sets the alarm time of the clock as hh:mm; empty for no alarm.")                    \
    X(AlarmToolTipText, QString, QString(), Fresh,                                                 \
      "AlarmToolTipText", Generated, AlarmToolTip, Nothing,                                        \
      "Returns/sets the alarm tooltiptext of a Clock control. A # in the text will indicates "     \
      "the place for time.")                                                                       \
    X(BackColor, quint32, ambientBackColor(), Init,                                                \
      "BackColor", Generated, Nothing, Face,                                                       \
      "Returns/sets the background color of the clock control.")                                   \
    X(BackStyle, BackStyles, BackOpaque, Init,                                                     \
      "BackStyle", Generated, Nothing, ShapeAndFace,                                               \
      "Returns/sets a transparent or opaque background of the clock control.")                     \
    X(ClockBorderStyles, BorderStyles, EdgeRaised, Init,                                           \
      "ClockBorderStyles", Generated, Nothing, Face,                                               \
      "Returns/sets the edge drawn around the clock control.")                                     \
    X(ClockBold, bool, false, Fresh,                                                               \
      "ClockBold", Generated, Nothing, Face,                                                       \
      "Returns/sets bold hour numerals and heavier marks and hands.")                              \
    X(ClockHourBell, bool, false, Fresh,                                                           \
      "ClockHourBell", Generated, Nothing, Face,                                                   \
      "Returns/sets the bell that strikes the full and half hours.")                               \
    X(ClockHours, bool, true, Init,                                                                \
      "ClockHours", Generated, Nothing, Face,                                                      \
      "Returns/sets whether the hour numerals are shown.")                                         \
    X(ClockHoursColor, quint32, 0x800000, Init,                                                    \
      "ClockHoursColor", Generated, Nothing, Face,                                                 \
      "Returns/sets the hour numerals color.")                                                     \
    X(ClockMirrored, MirrorStyles, MirrorNone, Fresh,                                              \
      "ClockMirrored", Generated, Nothing, Face,                                                   \
      "Returns/sets a mirrored or normal clock face.")                                             \
    X(ClockPlateBackStyle, PlateBackStyles, PlateOpaque, Init,                                     \
      "ClockPlateBackStyle", Generated, Nothing, Face,                                             \
      "Returns/sets a transparent or opaque clockplate.")                                          \
    X(ClockPlateBorder, bool, true, Init,                                                          \
      "ClockPlateBorder", Generated, Nothing, Face,                                                \
      "Returns/sets whether the clockplate border is shown.")                                      \
    X(ClockPlateBorderBold, bool, false, Fresh,                                                    \
      "ClockPlateBorderBold", Generated, Nothing, Face,                                            \
      "Returns/sets a bold clockplate border.")                                                    \
    X(ClockPlateBorderColor, quint32, 0xC00000, Init,                                              \
      "ClockPlateBorderColor", Generated, Nothing, Face,                                           \
      "Returns/sets the clockplate border color.")                                                 \
    X(ClockPlateColor, quint32, 0xE0E0E0, Init,                                                    \
      "ClockPlateColor", Generated, Nothing, Face,                                                 \
      "Returns/sets the clockplate color.")                                                        \
    X(ClockPlateGradientColor, quint32, 0xFFFFFF, Init,                                            \
      "ClockPlateGradientColor", Generated, Nothing, FaceWithGradient,                             \
      "Returns/sets the second color of the clockplate gradient.")                                 \
    X(ClockPlateGradientPosition, GradientPositions, GradientMiddle, Init,                         \
      "ClockPlateGradientPosition", HandWritten, Nothing, Face,                                    \
      "Returns/sets where the clockplate gradient is centered.")                                   \
    X(ClockPlateGradientStyle, GradientStyles, GradientNone, Fresh,                                \
      "ClockPlateGradientStyle", HandWritten, Nothing, Face,                                       \
      "Returns/sets the kind of clockplate gradient.")                                             \
    X(ClockPlateStyle, PlateStyles, PlateRound, Fresh,                                             \
      "ClockPlateStyle", Generated, Nothing, ShapeAndFace,                                         \
      "Returns/sets a round or square clockplate.")                                                \
    X(DateBold, bool, false, Fresh,                                                                \
      "DateBold", Generated, Nothing, Face,                                                        \
      "Returns/sets a bold date.")                                                                 \
    X(DateColor, quint32, 0x800000, Init,                                                          \
      "DateColor", Generated, Nothing, Face,                                                       \
      "Returns/sets the date color.")                                                              \
    X(DateStyle, DateStyles, DateNone, Fresh,                                                      \
      "DateStyle", Generated, Nothing, Face,                                                       \
      "Returns/sets whether and where the date is shown.")                                         \
    X(DigitsAmPm, bool, true, Init,                                                                \
      "DigitsAmPm", Generated, DigitsFormat, Face,                                                 \
      "Returns/sets the 12-hour digital time with AM/PM.")                                         \
    X(DigitsBackColor, quint32, 0x808000, Init,                                                    \
      "DigitsBackColor", Generated, Nothing, Face,                                                 \
      "Returns/sets the background color of the digits box.")                                      \
    X(DigitsBackStyle, BoxBackStyles, BoxOpaque, Init,                                             \
      "DigitsBackStyle", Generated, Nothing, Face,                                                 \
      "Returns/sets a transparent or opaque digits box.")                                          \
    X(DigitsBold, bool, false, Fresh,                                                              \
      "DigitsBold", Generated, Nothing, Face,                                                      \
      "Returns/sets bold digits.")                                                                 \
    X(DigitsBorderStyle, BoxBorderStyles, BoxSunken, Init,                                         \
      "DigitsBorderStyle", Generated, Nothing, Face,                                               \
      "Returns/sets the border style of the digits box.")                                          \
    X(DigitsForeColor, quint32, 0xFFFF00, Init,                                                    \
      "DigitsForeColor", Generated, Nothing, Face,                                                 \
      "Returns/sets the digits color.")                                                            \
    X(DigitsPosition, BoxPositions, BoxTop, Init,                                                  \
      "DigitsPosition", Generated, Nothing, Face,                                                  \
      "Returns/sets where the digits box sits.")                                                   \
    X(Font, FontRef, ambientFont(), Init,                                                          \
      "Font", HandWritten, FaceFontName, Face,                                                     \
      "Returns/sets the font of the texts on the clock face.")                                     \
    X(Locked, bool, false, Fresh,                                                                  \
      "Locked", Generated, Nothing, Face,                                                          \
      "Returns/sets to lock/unlock of the clock control to fasten the property changes.")          \
    X(HandSecondColor, quint32, 0x0000FF, Init,                                                    \
      "HandSecondColor", Generated, Nothing, Face,                                                 \
      "Returns/sets the second hand color.")                                                       \
    X(HandSecondScroll, ScrollStyles, ScrollSmooth, Init,                                          \
      "HandSecondScroll", Generated, Nothing, Face,                                                \
      "Returns/sets whether the second hand steps or sweeps.")                                     \
    X(HandsHourMinuteBorderColor, quint32, 0xD94600, Init,                                         \
      "HandsHourMinuteBorderColor", Generated, Nothing, Face,                                      \
      "Returns/sets the border color of the hour and minute hands.")                               \
    X(HandsHourMinuteColor, quint32, 0x800000, Init,                                               \
      "HandsHourMinuteColor", Generated, Nothing, Face,                                            \
      "Returns/sets the color of the hour and minute hands.")                                      \
    X(HandsHourMinuteScroll, ScrollStyles, ScrollSmooth, Init,                                     \
      "HandsHourMinuteScroll", Generated, Nothing, Face,                                           \
      "Returns/sets whether the hour and minute hands step or move smoothly.")                     \
    X(HandsHourMinuteStyle, HandsStyles, HandsShaped, Fresh,                                       \
      "HandsHourMinuteStyle", Generated, Nothing, Face,                                            \
      "Returns/sets the shape of the hour and minute hands.")                                      \
    X(MarksHourColor, quint32, 0x0000FF, Init,                                                     \
      "MarksHourColor", Generated, Nothing, Face,                                                  \
      "Returns/sets the hour marks color.")                                                        \
    X(MarksMinuteColor, quint32, 0xC00000, Init,                                                   \
      "MarksMinuteColor", Generated, Nothing, Face,                                                \
      "Returns/sets the minute marks color.")                                                      \
    X(MarksShows, MarksShowsValues, MarksAll, Fresh,                                               \
      "MarksShows", Generated, Nothing, Face,                                                      \
      "Returns/sets which marks are shown.")                                                       \
    X(MarksStyle, MarksStyles, MarksDots, Init,                                                    \
      "MarksStyle", Generated, Nothing, Face,                                                      \
      "Returns/sets the shape of the marks.")                                                      \
    X(NameBackColor, quint32, 0x808000, Init,                                                      \
      "NameBackColor", Generated, Nothing, Face,                                                   \
      "Returns/sets the background color of the name box.")                                        \
    X(NameBackStyle, BoxBackStyles, BoxOpaque, Init,                                               \
      "NameBackStyle", Generated, Nothing, Face,                                                   \
      "Returns/sets a transparent or opaque name box.")                                            \
    X(NameBold, bool, false, Fresh,                                                                \
      "NameBold", Generated, Nothing, Face,                                                        \
      "Returns/sets a bold name.")                                                                 \
    X(NameBorderStyle, BoxBorderStyles, BoxSunken, Init,                                           \
      "NameBorderStyle", Generated, Nothing, Face,                                                 \
      "Returns/sets the border style of the name box.")                                            \
    X(NameClock, QString, QString(), Fresh,                                                        \
      "NameClock", Generated, Nothing, Face,                                                       \
      "Returns/sets the name shown in the name box.")                                              \
    X(NameForeColor, quint32, 0xFFFF00, Init,                                                      \
      "NameForeColor", Generated, Nothing, Face,                                                   \
      "Returns/sets the name color.")                                                              \
    X(NamePosition, BoxPositions, BoxHidden, Fresh,                                                \
      "NamePosition", Generated, Nothing, Face,                                                    \
      "Returns/sets where the name box sits.")                                                     \
    X(Picture, PictureRef, nullptr, Init,                                                          \
      "Picture", HandWritten, PlatePicture, Face,                                                  \
      "Returns/sets the picture shown on the clockplate.")                                         \
    X(SetDate, QDateTime, today(), Init,                                                           \
      "SetDate", HandWritten, Nothing, Nothing,                                                    \
      "Returns/sets the starting date of the clock.")                                              \
    X(SetTime, QString, QString(), Init,                                                           \
      "SetTime", Generated, TimeOffset, Nothing,                                                   \
      "Returns/sets the starting time of day of the clock.")                                       \
    X(TimeZoneValue, qint32, 0, Fresh,                                                             \
      "TimeZoneValue", Generated, TimeOffset, Face,                                                \
      "Returns/sets the offset in minutes of the clock's zone from the local zone.")
// clang-format on

namespace ClockProperties {

enum class New { Init, Fresh };
enum class Setter { Generated, HandWritten };
// What a setter works out after its notice.
enum class Then {
    Nothing,
    AlarmToolTip, // UpdateAlarmToolTip
    TimeOffset,   // ComputeTimeOffset
    DigitsFormat, // DigitsFormatText from DigitsAmPm
    FaceFontName, // the face font takes the new font's name, not its size
    PlatePicture  // ApplyPicture
};
// What a setter draws at the end. None of it draws while the clock is locked.
enum class Redraws {
    Nothing,         // a running clock shows the change at its next tick
    Face,            // Redraw
    ShapeAndFace,    // ApplyShape, then Redraw
    FaceWithGradient // Redraw while ClockPlateGradientStyle is not GradientNone
};

#define MARIVELLE_CLOCK_PROPERTY_ID(name, ...) name,
enum class Id { MARIVELLE_CLOCK_PROPERTIES(MARIVELLE_CLOCK_PROPERTY_ID) };
#undef MARIVELLE_CLOCK_PROPERTY_ID

// A row as the setters and the tests read it at run time.
struct Row {
    const char *name;
    const char *key;
    New init;
    Setter setter;
    Then then;
    Redraws redraws;
};

#define MARIVELLE_CLOCK_PROPERTY_ROW(name, type, def, init, key, setter, then, redraws, ...)       \
    Row{#name, key, New::init, Setter::setter, Then::then, Redraws::redraws},
inline constexpr std::array rows{MARIVELLE_CLOCK_PROPERTIES(MARIVELLE_CLOCK_PROPERTY_ROW)};
#undef MARIVELLE_CLOCK_PROPERTY_ROW

constexpr const Row &row(Id id)
{
    return rows[std::size_t(id)];
}

// How a value is kept: as itself, but a date as the text it was given as,
// which is how it is stored and read back.
template <typename T> struct KeptAs {
    using type = T;
};
template <> struct KeptAs<QDateTime> {
    using type = QString;
};
template <typename T> using Kept = typename KeptAs<T>::type;

// How a setter takes a value: small ones by value, the rest by reference.
template <typename T> using Arg = std::conditional_t<std::is_scalar_v<T>, T, const T &>;

} // namespace ClockProperties
