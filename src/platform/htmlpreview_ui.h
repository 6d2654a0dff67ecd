#pragma once
// Preview of a written HTML report, page by page, with "Drucken" (prints the page shown)
// and "Schließen". Closing may be guarded by a question (setCloseQuestion).
#include "platform/htmlexport.h"

#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;
class QTextBrowser;

namespace platform {

class HtmlPreview : public QDialog {
    Q_OBJECT
public:
    explicit HtmlPreview(HtmlPages pages, QWidget* parent = nullptr);

    int currentPage() const { return page_; }
    int pageCount() const { return pages_.count(); }
    void showPage(int page);               // clamped to 1..pageCount()
    bool printCurrentPage();               // false when cancelled or failed

    // Asked before the preview closes; answering false keeps it open.
    void setCloseQuestion(std::function<bool()> question) { closeQuestion_ = std::move(question); }
    // Asked before "Drucken" prints the page shown; answering false prints nothing (the
    // caller prints the page its own way, see pageFile()).
    void setPrintQuestion(std::function<bool()> question) { printQuestion_ = std::move(question); }
    QString pageFile() const { return pages_.file; }

    QPushButton* printButton() const { return print_; }
    QPushButton* closeButton() const { return close_; }
    QTextBrowser* browser() const { return browser_; }

public slots:
    void reject() override;

private:
    HtmlPages pages_;
    int page_ = 0;
    std::function<bool()> closeQuestion_;
    std::function<bool()> printQuestion_;
    QTextBrowser* browser_;
    QLabel* label_;
    QPushButton* first_;
    QPushButton* prev_;
    QPushButton* next_;
    QPushButton* last_;
    QPushButton* print_;
    QPushButton* close_;
};

} // namespace platform
