#include "viewer/WindowShortcut.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QShortcut>
#include <QWidget>

namespace UfrmMain {

namespace {

// Leaves the keys to the shortcut: the override a text box would accept
// is taken away before it sees it.
class TKeysForShortcut : public QObject {
public:
  TKeysForShortcut(const QKeySequence& AKeys, QObject* AParent) : QObject(AParent), FKeys(AKeys) {}

protected:
  bool eventFilter(QObject* AWatched, QEvent* AEvent) override {
    if (AEvent->type() == QEvent::ShortcutOverride &&
        QKeySequence(static_cast<QKeyEvent*>(AEvent)->keyCombination()) == FKeys)
      return true;  // not accepted: the shortcut runs
    return QObject::eventFilter(AWatched, AEvent);
  }

private:
  QKeySequence FKeys;
};

bool TakesText(const QWidget* AWidget) {
  return qobject_cast<const QLineEdit*>(AWidget) != nullptr || qobject_cast<const QAbstractSpinBox*>(AWidget) != nullptr ||
         qobject_cast<const QAbstractScrollArea*>(AWidget) != nullptr;
}

}  // namespace

QShortcut* WindowShortcut(QWidget& AWindow, const QKeySequence& AKeys) {
  auto* Shortcut = new QShortcut(AKeys, &AWindow);
  Shortcut->setContext(Qt::WindowShortcut);
  auto* Filter = new TKeysForShortcut(AKeys, Shortcut);
  for (QWidget* Child : AWindow.findChildren<QWidget*>())
    if (TakesText(Child)) Child->installEventFilter(Filter);
  return Shortcut;
}

}  // namespace UfrmMain
