#include "app/FloatingWindow.h"

namespace cmn
{
void FloatingWindow::closeAll() {}
void FloatingWindow::bringAllToFront() {}
} // namespace cmn
