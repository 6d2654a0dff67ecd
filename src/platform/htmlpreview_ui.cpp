#include "platform/fensterplatz_ui.h"
#include "platform/htmlpreview_ui.h"

#include "platform/printer_ui.h"

#include <QHBoxLayout>
#include <algorithm>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>

namespace platform {

HtmlPreview::HtmlPreview(HtmlPages pages, QWidget* parent)
    : QDialog(parent), pages_(std::move(pages))
{
    setObjectName(QStringLiteral("HtmlPreview"));
    setWindowTitle(QStringLiteral("Report-Vorschau"));
    resize(820, 640);
    FensterZentrieren(this, size(), parent ? parent->window()->frameGeometry() : QRect());
    browser_ = new QTextBrowser(this);
    browser_->setOpenLinks(false);
    label_ = new QLabel(this);
    first_ = new QPushButton(QStringLiteral("|<"), this);
    prev_ = new QPushButton(QStringLiteral("<"), this);
    next_ = new QPushButton(QStringLiteral(">"), this);
    last_ = new QPushButton(QStringLiteral(">|"), this);
    print_ = new QPushButton(QStringLiteral("&Drucken"), this);
    close_ = new QPushButton(QStringLiteral("&Schließen"), this);
    for (QPushButton* b : {first_, prev_, next_, last_, print_, close_})
        b->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(first_);
    buttons->addWidget(prev_);
    buttons->addWidget(label_);
    buttons->addWidget(next_);
    buttons->addWidget(last_);
    buttons->addStretch();
    buttons->addWidget(print_);
    buttons->addWidget(close_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(browser_);
    layout->addLayout(buttons);

    connect(first_, &QPushButton::clicked, this, [this] { showPage(1); });
    connect(prev_, &QPushButton::clicked, this, [this] { showPage(page_ - 1); });
    connect(next_, &QPushButton::clicked, this, [this] { showPage(page_ + 1); });
    connect(last_, &QPushButton::clicked, this, [this] { showPage(pageCount()); });
    connect(print_, &QPushButton::clicked, this, [this] { printCurrentPage(); });
    connect(close_, &QPushButton::clicked, this, &HtmlPreview::reject);
    showPage(1);
}

void HtmlPreview::showPage(int page)
{
    page = std::clamp(page, 1, std::max(1, pageCount()));
    page_ = page;
    browser_->setHtml(htmlReportPage(pages_, page));
    label_->setText(QStringLiteral("Seite %1 von %2").arg(page).arg(pageCount()));
    first_->setEnabled(page > 1);
    prev_->setEnabled(page > 1);
    next_->setEnabled(page < pageCount());
    last_->setEnabled(page < pageCount());
}

bool HtmlPreview::printCurrentPage()
{
    if (printQuestion_ && !printQuestion_())
        return false;
    std::unique_ptr<QPrinter> printer = choosePrinter(this, QStringLiteral("Drucken"));
    if (!printer)
        return false;
    QTextDocument doc;
    doc.setHtml(htmlReportPage(pages_, page_));
    doc.print(printer.get());
    return printer->printerState() != QPrinter::Error;
}

void HtmlPreview::reject()
{
    if (closeQuestion_ && !closeQuestion_())
        return;
    QDialog::reject();
}

} // namespace platform
