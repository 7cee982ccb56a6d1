// The program's icon, drawn at run time.
#pragma once

#include <QIcon>

// The program's icon: a small clock face, drawn rather than shipped so it is
// sharp at every size the desktop asks for.
QIcon applicationIcon();
