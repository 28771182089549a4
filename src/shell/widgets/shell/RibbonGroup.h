#pragma once

#include <QString>

class QHBoxLayout;
class QLabel;
class QToolButton;
class QWidget;

namespace quill {

// One group of a ribbon page: its buttons side by side above its caption, a line after it.
struct RibbonGroup {
    QWidget* box = nullptr;
    QHBoxLayout* buttons = nullptr;
    QLabel* caption = nullptr;
};
RibbonGroup AddRibbonGroup(QHBoxLayout* row, QWidget* page, const QString& caption);

// A ribbon button with a large icon above its text.
QToolButton* LargeRibbonButton(QWidget* parent);

} // namespace quill
