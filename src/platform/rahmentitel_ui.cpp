/*
 * Describes the group box to its own style, as for painting, and returns the rectangle the style
 * gives the title.
 */
#include "platform/rahmentitel_ui.h"

#include <QGroupBox>
#include <QStyle>
#include <QStyleOptionGroupBox>

namespace platform {

QRect RahmenTitel(const QGroupBox* rahmen)
{
    QStyleOptionGroupBox o;
    o.initFrom(rahmen);
    o.text = rahmen->title();
    o.textAlignment = rahmen->alignment();
    o.lineWidth = 1;
    o.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    // The style must know of the check box to place the title beside it.
    if (rahmen->isCheckable())
        o.subControls |= QStyle::SC_GroupBoxCheckBox;
    return rahmen->style()->subControlRect(QStyle::CC_GroupBox, &o, QStyle::SC_GroupBoxLabel, rahmen);
}

} // namespace platform
