#pragma once

#include <QLabel>

class QContextMenuEvent;
class QMouseEvent;

namespace ui {

// The depth, selected only ever whole: a part of it in the clipboard or in
// the X selection that the middle button pastes would be a wrong depth in
// the next program. A label offers no menu of its own for a plain text.
class DepthLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void selectWhole();
};

} // namespace ui
