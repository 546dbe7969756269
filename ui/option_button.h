#pragma once

#include <QRadioButton>

class QFocusEvent;
class QKeyEvent;

namespace ui {

// Qt makes the option buttons of a window one Tab stop: whichever takes the
// focus takes the others' Tab focus away. Every option stays a Tab stop here.
// The arrow keys move between them and mark the one they move to, as desktop
// radio groups do; Qt's mark nothing while nothing is marked yet.
class OptionButton : public QRadioButton {
    Q_OBJECT
public:
    using QRadioButton::QRadioButton;

protected:
    void focusInEvent(QFocusEvent* event) override;
    void checkStateSet() override;
    void nextCheckState() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // In the order they were made, which is the tab order.
    QList<QRadioButton*> siblings() const;
    void keepEveryOptionATabStop();
};

} // namespace ui
