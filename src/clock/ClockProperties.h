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
// most are the usual kind, whose setter is generated, works out nothing more
// and redraws the face:
//   X(name, type, default, new, description)
// and the rest give those three steps too:
//   X(name, type, default, new, description, setter, then, redraws)
// Columns:
//   name         the property, its getter and (with "set") its setter, and its
//                key in the store and in the change notice: renaming it changes
//                the stored format (tst_clockproperties holds the stored keys)
//   type         its type as the getter gives it and the setter takes it
//   default      its default, as kept (ClockProperties::Kept), worked out in
//                a member of Clock (so the host's colour and font, today)
//   new          Init: InitProperties gives it its default; Fresh: it keeps a
//                fresh object's value (false, 0, empty), which is its default
//   description  the one line a property browser shows
//   setter       Generated (usual): stores, then the two steps below;
//                HandWritten: in Clock.cpp, as it does more first (and then
//                the same steps)
//   then         what the setter works out after the notice
//                (ClockProperties::Then); usually Nothing
//   redraws      what the setter draws at the end (ClockProperties::Redraws);
//                usually Face
// moc expands this list in the Q_PROPERTY and Q_CLASSINFO lines of Clock.h.
// An expansion that reads the last three columns takes the row through
// MARIVELLE_CLOCK_FULL_ROW below, which fills in the usual ones.
// clang-format off
#define MARIVELLE_CLOCK_PROPERTIES(X)                                                              \
    X(Active, bool, false, Fresh,                                                                  \
      "Returns/sets whether the clock runs.",                                                      \
      HandWritten, Nothing, Face)                                                                  \
    X(AlarmTime, QString, QString(), Fresh,                                                        \
      "Returns/sets the alarm time of the clock as hh:mm; empty for no alarm.",                    \
      HandWritten, Nothing, Face)                                                                  \
    X(AlarmToolTipText, QString, QString(), Fresh,                                                 \
      "Returns/sets the alarm tooltiptext of a Clock control. A # in the text will indicates "     \
      "the place for time.",                                                                       \
      Generated, AlarmToolTip, Nothing)                                                            \
    X(BackColor, quint32, ambientBackColor(), Init,                                                \
      "Returns/sets the background color of the clock control.")                                   \
    X(BackStyle, BackStyles, BackOpaque, Init,                                                     \
      "Returns/sets a transparent or opaque background of the clock control.",                     \
      Generated, Nothing, ShapeAndFace)                                                            \
    X(ClockBorderStyles, BorderStyles, EdgeRaised, Init,                                           \
      "Returns/sets the edge drawn around the clock control.")                                     \
    X(ClockBold, bool, false, Fresh,                                                               \
      "Returns/sets bold hour numerals and heavier marks and hands.")                              \
    X(ClockHourBell, bool, false, Fresh,                                                           \
      "Returns/sets the bell that strikes the full and half hours.")                               \
    X(ClockHours, bool, true, Init,                                                                \
      "Returns/sets whether the hour numerals are shown.")                                         \
    X(ClockHoursColor, quint32, 0x800000, Init,                                                    \
      "Returns/sets the hour numerals color.")                                                     \
    X(ClockMirrored, MirrorStyles, MirrorNone, Fresh,                                              \
      "Returns/sets a mirrored or normal clock face.")                                             \
    X(ClockPlateBackStyle, PlateBackStyles, PlateOpaque, Init,                                     \
      "Returns/sets a transparent or opaque clockplate.")                                          \
    X(ClockPlateBorder, bool, true, Init,                                                          \
      "Returns/sets whether the clockplate border is shown.")                                      \
    X(ClockPlateBorderBold, bool, false, Fresh,                                                    \
      "Returns/sets a bold clockplate border.")                                                    \
    X(ClockPlateBorderColor, quint32, 0xC00000, Init,                                              \
      "Returns/sets the clockplate border color.")                                                 \
    X(ClockPlateColor, quint32, 0xE0E0E0, Init,                                                    \
      "Returns/sets the clockplate color.")                                                        \
    X(ClockPlateGradientColor, quint32, 0xFFFFFF, Init,                                            \
      "Returns/sets the second color of the clockplate gradient.",                                 \
      Generated, Nothing, FaceWithGradient)                                                        \
    X(ClockPlateGradientPosition, GradientPositions, GradientMiddle, Init,                         \
      "Returns/sets where the clockplate gradient is centered.",                                   \
      HandWritten, Nothing, Face)                                                                  \
    X(ClockPlateGradientStyle, GradientStyles, GradientNone, Fresh,                                \
      "Returns/sets the kind of clockplate gradient.",                                             \
      HandWritten, Nothing, Face)                                                                  \
    X(ClockPlateStyle, PlateStyles, PlateRound, Fresh,                                             \
      "Returns/sets a round or square clockplate.",                                                \
      Generated, Nothing, ShapeAndFace)                                                            \
    X(DateBold, bool, false, Fresh,                                                                \
      "Returns/sets a bold date.")                                                                 \
    X(DateColor, quint32, 0x800000, Init,                                                          \
      "Returns/sets the date color.")                                                              \
    X(DateStyle, DateStyles, DateNone, Fresh,                                                      \
      "Returns/sets whether and where the date is shown.")                                         \
    X(DigitsAmPm, bool, true, Init,                                                                \
      "Returns/sets the 12-hour digital time with AM/PM.",                                         \
      Generated, DigitsFormat, Face)                                                               \
    X(DigitsBackColor, quint32, 0x808000, Init,                                                    \
      "Returns/sets the background color of the digits box.")                                      \
    X(DigitsBackStyle, BoxBackStyles, BoxOpaque, Init,                                             \
      "Returns/sets a transparent or opaque digits box.")                                          \
    X(DigitsBold, bool, false, Fresh,                                                              \
      "Returns/sets bold digits.")                                                                 \
    X(DigitsBorderStyle, BoxBorderStyles, BoxSunken, Init,                                         \
      "Returns/sets the border style of the digits box.")                                          \
    X(DigitsForeColor, quint32, 0xFFFF00, Init,                                                    \
      "Returns/sets the digits color.")                                                            \
    X(DigitsPosition, BoxPositions, BoxTop, Init,                                                  \
      "Returns/sets where the digits box sits.")                                                   \
    X(Font, FontRef, ambientFont(), Init,                                                          \
      "Returns/sets the font of the texts on the clock face.",                                     \
      HandWritten, FaceFontName, Face)                                                             \
    X(Locked, bool, false, Fresh,                                                                  \
      "Returns/sets to lock/unlock of the clock control to fasten the property changes.")          \
    X(HandSecondColor, quint32, 0x0000FF, Init,                                                    \
      "Returns/sets the second hand color.")                                                       \
    X(HandSecondScroll, ScrollStyles, ScrollSmooth, Init,                                          \
      "Returns/sets whether the second hand steps or sweeps.")                                     \
    X(HandsHourMinuteBorderColor, quint32, 0xD94600, Init,                                         \
      "Returns/sets the border color of the hour and minute hands.")                               \
    X(HandsHourMinuteColor, quint32, 0x800000, Init,                                               \
      "Returns/sets the color of the hour and minute hands.")                                      \
    X(HandsHourMinuteScroll, ScrollStyles, ScrollSmooth, Init,                                     \
      "Returns/sets whether the hour and minute hands step or move smoothly.")                     \
    X(HandsHourMinuteStyle, HandsStyles, HandsShaped, Fresh,                                       \
      "Returns/sets the shape of the hour and minute hands.")                                      \
    X(MarksHourColor, quint32, 0x0000FF, Init,                                                     \
      "Returns/sets the hour marks color.")                                                        \
    X(MarksMinuteColor, quint32, 0xC00000, Init,                                                   \
      "Returns/sets the minute marks color.")                                                      \
    X(MarksShows, MarksShowsValues, MarksAll, Fresh,                                               \
      "Returns/sets which marks are shown.")                                                       \
    X(MarksStyle, MarksStyles, MarksDots, Init,                                                    \
      "Returns/sets the shape of the marks.")                                                      \
    X(NameBackColor, quint32, 0x808000, Init,                                                      \
      "Returns/sets the background color of the name box.")                                        \
    X(NameBackStyle, BoxBackStyles, BoxOpaque, Init,                                               \
      "Returns/sets a transparent or opaque name box.")                                            \
    X(NameBold, bool, false, Fresh,                                                                \
      "Returns/sets a bold name.")                                                                 \
    X(NameBorderStyle, BoxBorderStyles, BoxSunken, Init,                                           \
      "Returns/sets the border style of the name box.")                                            \
    X(NameClock, QString, QString(), Fresh,                                                        \
      "Returns/sets the name shown in the name box.")                                              \
    X(NameForeColor, quint32, 0xFFFF00, Init,                                                      \
      "Returns/sets the name color.")                                                              \
    X(NamePosition, BoxPositions, BoxHidden, Fresh,                                                \
      "Returns/sets where the name box sits.")                                                     \
    X(Picture, PictureRef, nullptr, Init,                                                          \
      "Returns/sets the picture shown on the clockplate.",                                         \
      HandWritten, PlatePicture, Face)                                                             \
    X(SetDate, QDateTime, today(), Init,                                                           \
      "Returns/sets the starting date of the clock.",                                              \
      HandWritten, Nothing, Nothing)                                                               \
    X(SetTime, QString, QString(), Init,                                                           \
      "Returns/sets the starting time of day of the clock.",                                       \
      Generated, TimeOffset, Nothing)                                                              \
    X(TimeZoneValue, qint32, 0, Fresh,                                                             \
      "Returns/sets the offset in minutes of the clock's zone from the local zone.",               \
      Generated, TimeOffset, Face)
// clang-format on

// Calls f with all eight columns of a row, the usual setter, then and
// redraws filled in where the row leaves them out: an expansion of the table
// passes its row on as MARIVELLE_CLOCK_FULL_ROW(f, __VA_ARGS__). A row gives
// all three or none: with one or two, a default lands in the wrong column
// (Then::Generated, say) and the rows array below does not compile.
#define MARIVELLE_CLOCK_FULL_ROW(f, ...)                                                           \
    MARIVELLE_CLOCK_FULL_ROW_OF(f, __VA_ARGS__, Generated, Nothing, Face)
#define MARIVELLE_CLOCK_FULL_ROW_OF(f, name, type, def, init, description, setter, then, redraws,  \
                                    ...)                                                           \
    f(name, type, def, init, description, setter, then, redraws)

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
    const char *name; // the stored key too
    New init;
    Setter setter;
    Then then;
    Redraws redraws;
};

#define MARIVELLE_CLOCK_PROPERTY_ROW(...)                                                          \
    MARIVELLE_CLOCK_FULL_ROW(MARIVELLE_CLOCK_PROPERTY_ROW_OF, __VA_ARGS__)
#define MARIVELLE_CLOCK_PROPERTY_ROW_OF(name, type, def, init, description, setter, then, redraws) \
    Row{#name, New::init, Setter::setter, Then::then, Redraws::redraws},
inline constexpr std::array rows{MARIVELLE_CLOCK_PROPERTIES(MARIVELLE_CLOCK_PROPERTY_ROW)};
#undef MARIVELLE_CLOCK_PROPERTY_ROW
#undef MARIVELLE_CLOCK_PROPERTY_ROW_OF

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
