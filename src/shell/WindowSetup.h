// Set-up routines the windows share: centring, colours, fonts, files.
#pragma once

#include <QFont>
#include <QRect>
#include <QString>

class QColor;
class QWidget;

// Set-up routines every window of the program shares.
namespace WindowSetup {

// Places the window's outer frame in the middle of the whole screen (not the
// work area). A window not shown yet is centred again by its real frame as
// soon as it is on screen, before it is painted.
void CenterWindow(QWidget &window);

// Gives the window and its labels, check boxes, option buttons and frames
// the button-face background; other controls keep theirs.
void SetButtonFaceColors(QWidget &window);

// True when the file's modification time can be read.
bool FileExists(const QString &path);

// The folder that holds the program file, without a trailing separator.
QString programFolder();

// A control's place, given in twips, in the window's pixels.
QRect twipsRect(int left, int top, int width, int height, const QWidget *window);

// The windows' font: Arial, bold, at the given size.
QFont arialBold(qreal points);

// Gives the widget its own background colour.
void setBackground(QWidget &widget, const QColor &colour);

} // namespace WindowSetup
