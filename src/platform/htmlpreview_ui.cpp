#include "platform/fensterplatz_ui.h"
#include "platform/htmlpreview_ui.h"

#include "platform/printer_ui.h"

#include <QAbstractTextDocumentLayout>
#include <QHBoxLayout>
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBrowser>
#include <QTextDocument>
#include <QThread>
#include <QThreadPool>
#include <QVBoxLayout>

namespace platform {

// What the preview and the threads that make its pages share. owner is null once the
// preview is gone: a page made after that is thrown away on its own thread.
struct HtmlPreview::Shared {
    std::mutex mutex;
    std::condition_variable done;
    HtmlPreview* owner = nullptr;
    QThread* thread = nullptr;
    std::atomic<int> width{0};   // the browser's width with no vertical scroll bar, as it is now
};

// One page made off the window's thread.
struct HtmlPreview::Job {
    quint64 generation = 0;
    int attempt = 0;
    HtmlPages page;     // the one page
    QString font;       // the browser's font (QFont::toString: no font data shared between threads)
    // Set under Shared::mutex by the thread that made the page.
    QTextDocument* doc = nullptr;   // belongs to the window's thread
    int width = 0;                  // the browser's width with no vertical scroll bar, when the page was made
    QSize size;                     // the page laid out at width
    bool done = false;
};

namespace {

// The page of the job as a document, and its size laid out at the browser's width as it is
// once the page is read (the window is shown by then). The document keeps no layout: the
// browser lays it out itself.
QTextDocument* makePage(const HtmlPages& page, const QString& font, const std::atomic<int>& browserWidth,
                        int* width, QSize* size)
{
    auto* doc = new QTextDocument;
    doc->setPageSize(QSizeF(0, 0));   // nothing is laid out before the width is set
    QFont f;
    f.fromString(font);
    doc->setDefaultFont(f);
    doc->setHtml(htmlReportPage(page, 1));
    *width = browserWidth.load();
    if (*width > 0) {
        doc->setPageSize(QSizeF(*width, -1));
        *size = doc->documentLayout()->documentSize().toSize();
        doc->setDocumentLayout(nullptr);   // deleted here, with its timers
        doc->setPageSize(QSizeF(0, 0));
    }
    return doc;
}

} // namespace

HtmlPreview::HtmlPreview(HtmlPages pages, QWidget* parent)
    : QDialog(parent), pages_(std::move(pages)), shared_(std::make_shared<Shared>())
{
    shared_->owner = this;
    shared_->thread = thread();
    setObjectName(QStringLiteral("HtmlPreview"));
    setWindowTitle(QStringLiteral("Report-Vorschau"));
    resize(820, 640);
    FensterZentrieren(this, size(), parent ? parent->window()->frameGeometry() : QRect());
    browser_ = new QTextBrowser(this);
    browser_->setOpenLinks(false);
    blank_ = new QTextDocument(this);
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
    // The browser's place as it will be shown, so that the first page is laid out off this
    // thread at the right width.
    ensurePolished();
    layout->activate();
    showPage(1);
}

HtmlPreview::~HtmlPreview()
{
    std::vector<QTextDocument*> left;
    {
        std::lock_guard<std::mutex> lock(shared_->mutex);
        shared_->owner = nullptr;
        for (const std::shared_ptr<Job>& job : jobs_)
            if (job->doc)
                left.push_back(std::exchange(job->doc, nullptr));
    }
    qDeleteAll(left);
}

void HtmlPreview::showPage(int page)
{
    page = std::clamp(page, 1, std::max(1, pageCount()));
    page_ = page;
    label_->setText(QStringLiteral("Seite %1 von %2").arg(page).arg(pageCount()));
    first_->setEnabled(page > 1);
    prev_->setEnabled(page > 1);
    next_->setEnabled(page < pageCount());
    last_->setEnabled(page < pageCount());
    startJob(0);
}

void HtmlPreview::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    shared_->width = fullWidth();   // the browser is in its new place already
}

int HtmlPreview::fullWidth() const
{
    // The viewport and the scroll bars share the browser's inside.
    return browser_->contentsRect().width();
}

void HtmlPreview::startJob(int attempt)
{
    auto job = std::make_shared<Job>();
    job->generation = ++generation_;
    job->attempt = attempt;
    job->page.file = pages_.file;
    job->page.head = pages_.head;
    if (page_ <= pageCount())
        job->page.pages.push_back(pages_.pages[static_cast<size_t>(page_ - 1)]);
    job->font = browser_->font().toString();
    shared_->width = fullWidth();
    jobs_.push_back(job);
    QThreadPool::globalInstance()->start([shared = shared_, job] {
        int width = 0;
        QSize size;
        std::unique_ptr<QTextDocument> doc(makePage(job->page, job->font, shared->width, &width, &size));
        std::lock_guard<std::mutex> lock(shared->mutex);
        if (shared->owner) {
            doc->moveToThread(shared->thread);
            job->doc = doc.release();
            job->width = width;
            job->size = size;
            HtmlPreview* owner = shared->owner;
            QMetaObject::invokeMethod(owner, [owner, job] { owner->takeJob(job); }, Qt::QueuedConnection);
        }
        job->done = true;
        shared->done.notify_all();
    });
}

void HtmlPreview::takeJob(const std::shared_ptr<Job>& job)
{
    QTextDocument* doc = nullptr;
    {
        std::lock_guard<std::mutex> lock(shared_->mutex);
        doc = std::exchange(job->doc, nullptr);
    }
    const auto it = std::find(jobs_.begin(), jobs_.end(), job);
    if (it == jobs_.end() || !doc) {
        delete doc;
        return;
    }
    jobs_.erase(it);
    if (job->generation != generation_) {   // another page was asked for meanwhile
        delete doc;
        return;
    }
    const bool sameWidth = job->width == fullWidth();
    if (!sameWidth && job->attempt < 2) {   // the window got another size meanwhile
        delete doc;
        startJob(job->attempt + 1);
        return;
    }
    std::optional<bool> bar;
    if (sameWidth) {
        // As the browser decides it: the vertical bar when the page is higher than the
        // viewport, which the horizontal bar makes lower when the page is wider.
        const QRect inside = browser_->contentsRect();
        const bool horizontal = job->size.width() > inside.width();
        const int height = inside.height() - (horizontal ? browser_->horizontalScrollBar()->sizeHint().height() : 0);
        bar = job->size.height() > height;
    }
    showDocument(doc, bar);
    shownGeneration_ = job->generation;
}

void HtmlPreview::showDocument(QTextDocument* doc, std::optional<bool> verticalBar)
{
    doc->setParent(this);
    doc->documentLayout()->setPaintDevice(browser_->viewport());   // as the browser's own document
    if (verticalBar) {
        // The bar set while the browser holds an empty page: the page itself is then laid out
        // once, at its final width.
        browser_->setDocument(blank_);
        browser_->setVerticalScrollBarPolicy(*verticalBar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    }
    browser_->setDocument(doc);
    browser_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    delete std::exchange(shown_, doc);
}

void HtmlPreview::waitForPage()
{
    while (shownGeneration_ != generation_) {
        const auto it = std::find_if(jobs_.begin(), jobs_.end(),
                                     [this](const std::shared_ptr<Job>& j) { return j->generation == generation_; });
        if (it == jobs_.end())
            return;
        const std::shared_ptr<Job> job = *it;
        {
            std::unique_lock<std::mutex> lock(shared_->mutex);
            shared_->done.wait(lock, [&] { return job->done; });
        }
        takeJob(job);
    }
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
