#pragma once
// Preview of a written HTML report, page by page, with "Drucken" (prints the page shown)
// and "Schließen". Closing may be guarded by a question (setCloseQuestion).
//
// A page is read, laid out and painted off the window's thread, at the size the browser
// shows it and with the vertical scroll bar where the browser would put it. The browser then
// takes the page's document with that picture standing in for its layout: it lays nothing out
// and paints the picture, so a page of any size holds the window for no more than a moment.
// Resized, the browser shows the old picture until the page is made again at its new size,
// scrolled as it was.
// Until the first page is in, the browser is empty. The text of a page cannot be selected.
#include "platform/htmlexport.h"

#include <QDialog>
#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QPushButton;
class QTextBrowser;
class QTextDocument;

namespace platform {

class HtmlPreview : public QDialog {
    Q_OBJECT
public:
    struct Job;
    struct Shared;

    explicit HtmlPreview(HtmlPages pages, QWidget* parent = nullptr);
    ~HtmlPreview() override;

    int currentPage() const { return page_; }
    int pageCount() const { return pages_.count(); }
    void showPage(int page);               // clamped to 1..pageCount(); the page follows
    bool printCurrentPage();               // false when cancelled or failed
    // Waits until the page asked for last is in the browser (for tests and callers that
    // look at what the browser shows).
    void waitForPage();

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

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void startJob(int attempt, bool keepView);
    void takeJob(const std::shared_ptr<Job>& job);
    void showDocument(QTextDocument* doc, bool verticalBar, bool keepView);
    void noteBrowser();
    void remakeSoon();

    HtmlPages pages_;
    int page_ = 0;
    std::function<bool()> closeQuestion_;
    std::function<bool()> printQuestion_;
    std::shared_ptr<Shared> shared_;
    std::vector<std::shared_ptr<Job>> jobs_;   // started and not yet taken
    quint64 generation_ = 0;                   // of the page asked for last
    quint64 shownGeneration_ = 0;              // of the page in the browser
    QTextDocument* shown_ = nullptr;           // the page in the browser (owned)
    QTextDocument* blank_ = nullptr;           // stands in while the scroll bar is set
    bool remakePending_ = false;               // the page is to be made again at a new size
    QTextBrowser* browser_;
    QLabel* label_;
    QPushButton* first_;
    QPushButton* prev_;
    QPushButton* next_;
    QPushButton* last_;
    QPushButton* print_;
    QPushButton* close_;
};

// A preview closed while a page of it is still being made leaves that page to its thread, so
// that closing never waits for it. The application must not be taken down under such a page
// (its fonts and screens go with it): main() keeps one of these right after its application
// object, and as it goes, before the application, it waits for those pages.
class PreviewPagesAtExit {
public:
    PreviewPagesAtExit() = default;
    ~PreviewPagesAtExit();
    PreviewPagesAtExit(const PreviewPagesAtExit&) = delete;
    PreviewPagesAtExit& operator=(const PreviewPagesAtExit&) = delete;
};

} // namespace platform
