#pragma once

// A key that works from anywhere in a window. A shortcut of the window's
// own context is not enough where a text box has the focus: a line edit
// takes some Ctrl keys for itself before any shortcut sees them (on this
// platform Ctrl+E moves to the end of the line), so such a key did nothing
// while the focus was in one.

#include <QKeySequence>

class QShortcut;
class QWidget;

namespace UfrmMain {

// A shortcut of AWindow for AKeys that its text boxes, those it has now,
// leave to it. The shortcut is owned by AWindow.
QShortcut* WindowShortcut(QWidget& AWindow, const QKeySequence& AKeys);

}  // namespace UfrmMain
