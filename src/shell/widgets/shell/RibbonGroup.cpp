/*
 * Builds the shared pieces of a ribbon page: a captioned group box followed by a dividing line,
 * and the large button that goes into it.
 */
#include "shell/RibbonGroup.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace quill {

// The returned pointers are for filling the group; the widgets belong to the page.
RibbonGroup AddRibbonGroup(QHBoxLayout* row, QWidget* page, const QString& caption) {
    RibbonGroup group;
    group.box = new QWidget(page);
    group.box->setObjectName(QStringLiteral("RibbonGroup"));
    auto* column = new QVBoxLayout(group.box);
    column->setContentsMargins(4, 0, 4, 0);
    column->setSpacing(0);
    group.buttons = new QHBoxLayout;
    group.buttons->setSpacing(0);
    column->addLayout(group.buttons);
    group.caption = new QLabel(caption, group.box);
    group.caption->setAlignment(Qt::AlignCenter);
    // Disabled only to draw the caption in the muted text colour.
    group.caption->setEnabled(false);
    column->addWidget(group.caption);
    row->addWidget(group.box);
    auto* line = new QFrame(page);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    row->addWidget(line);
    return group;
}

QToolButton* LargeRibbonButton(QWidget* parent) {
    auto* button = new QToolButton(parent);
    // Style and icon size match the uncollapsed state that Ribbon::fitPage restores, so change
    // both together.
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setIconSize(QSize(28, 28));
    button->setAutoRaise(true);
    return button;
}

} // namespace quill
