#include "platform/fensterplatz_ui.h"
#include "platform/htmlpreview_ui.h"

#include "platform/fileerror.h"
#include "platform/langerbefehl_ui.h"
#include "platform/printer_ui.h"

#include <QAbstractTextDocumentLayout>
#include <QBackingStore>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBrowser>
#include <QTextDocument>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <exception>
#include <mutex>

namespace platform {

// What the preview and the threads that make its pages share. owner is null once the
// preview is gone: a page made after that is thrown away on its own thread (the program's
// end waits for it, see PreviewPagesAtExit).
struct HtmlPreview::Shared {
    std::mutex mutex;
    std::condition_variable done;
    HtmlPreview* owner = nullptr;
    QThread* thread = nullptr;
    // The browser as it is now: its inside (viewport and scroll bars), the bars' extents, and
    // the pixels of the window it is painted into.
    std::atomic<int> width{0};
    std::atomic<int> height{0};
    std::atomic<int> barWidth{0};
    std::atomic<int> barHeight{0};
    std::atomic<int> format{QImage::Format_RGB32};
    std::atomic<double> pixelRatio{1.0};
};

// One page made off the window's thread.
struct HtmlPreview::Job {
    quint64 generation = 0;
    int attempt = 0;
    bool keepView = false;   // the page shown, made anew: the view stays where it was scrolled to
    HtmlPages page;     // the one page
    QString font;       // the browser's font (QFont::toString: no font data shared between threads)
    QPalette palette;   // the browser's colours
    // Set under Shared::mutex by the thread that made the page.
    QTextDocument* doc = nullptr;   // belongs to the window's thread
    std::exception_ptr failure;     // or why the page could not be made (too little memory, say)
    int width = 0;                  // the browser's inside when the page was made
    bool verticalBar = false;       // the page needs the vertical scroll bar there
    bool done = false;
};

namespace {

// A page laid out and painted once, off the window's thread: the browser shows the picture
// and does no layout of its own. The document keeps the page's text and structure. A new
// width from the browser (the window resized) asks for the page to be made again.
class PagePicture : public QAbstractTextDocumentLayout {
public:
    PagePicture(QTextDocument* doc, QImage picture, QSizeF size, int width)
        : QAbstractTextDocumentLayout(doc), picture_(std::move(picture)), size_(size), width_(width)
    {
    }

    std::function<void()> widthChanged;

    void draw(QPainter* painter, const PaintContext& context) override
    {
        QRectF r = context.clip.isValid() ? context.clip : QRectF(QPointF(0, 0), size_);
        r = r.intersected(QRectF(QPointF(0, 0), size_));
        if (r.isEmpty())
            return;
        const qreal dpr = picture_.devicePixelRatio();
        painter->drawImage(r, picture_, QRectF(r.topLeft() * dpr, r.size() * dpr));
    }
    int hitTest(const QPointF&, Qt::HitTestAccuracy) const override { return -1; }
    int pageCount() const override { return 1; }
    QSizeF documentSize() const override { return size_; }
    QRectF frameBoundingRect(QTextFrame*) const override { return QRectF(QPointF(0, 0), size_); }
    QRectF blockBoundingRect(const QTextBlock&) const override { return QRectF(); }

protected:
    void documentChanged(int, int, int) override
    {
        const qreal w = document()->pageSize().width();
        if (w > 0 && std::lround(w) != width_ && widthChanged)
            widthChanged();
    }

private:
    QImage picture_;
    QSizeF size_;
    int width_;
};

// A report page read into doc, in the font given as QFont::toString() (a document made on
// another thread takes the window's font so).
void seiteLesen(QTextDocument& doc, const QString& schrift, const QString& html)
{
    QFont f;
    f.fromString(schrift);
    doc.setDefaultFont(f);
    doc.setHtml(html);
}

// The page of the job as a document that shows its picture. The page is laid out at the
// browser's inside width and, where it is higher than the viewport (lower by the horizontal
// bar where it is wider), again at the width the vertical bar leaves, as the browser would
// lay it out itself; then painted as the browser paints it.
QTextDocument* makePage(const HtmlPreview::Job& job, const HtmlPreview::Shared& shared, int* width, bool* bar)
{
    auto* doc = new QTextDocument;
    doc->setPageSize(QSizeF(0, 0));   // nothing is laid out before the width is set
    seiteLesen(*doc, job.font, htmlReportPage(job.page, 1));
    *width = shared.width;
    const int height = shared.height;
    const int barWidth = shared.barWidth;
    const int barHeight = shared.barHeight;
    const auto format = static_cast<QImage::Format>(shared.format.load());
    const double dpr = shared.pixelRatio;

    doc->setPageSize(QSizeF(std::max(1, *width), -1));
    QSize size = doc->documentLayout()->documentSize().toSize();
    const bool horizontal = size.width() > *width;
    *bar = size.height() > height - (horizontal ? barHeight : 0);
    const int viewport = std::max(1, *bar ? *width - barWidth : *width);
    if (*bar) {
        doc->setPageSize(QSizeF(viewport, -1));
        size = doc->documentLayout()->documentSize().toSize();
    }
    QImage picture(QSize(std::max(1, size.width()), std::max(1, size.height())) * dpr, format);
    picture.setDevicePixelRatio(dpr);
    picture.fill(job.palette.color(QPalette::Active, QPalette::Base));
    {
        QPainter painter(&picture);
        QAbstractTextDocumentLayout::PaintContext context;
        context.palette = job.palette;
        context.clip = QRectF(QPointF(0, 0), QSizeF(size));
        painter.setClipRect(context.clip);
        doc->documentLayout()->draw(&painter, context);
    }
    // The layout goes here, with its timers; the picture stands in for it.
    doc->setDocumentLayout(new PagePicture(doc, std::move(picture), QSizeF(size), viewport));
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
    browser_->installEventFilter(this);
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
    // The browser's place as it will be shown, so that the first page is made off this
    // thread at the right size.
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
    startJob(0, false);
}

void HtmlPreview::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    noteBrowser();   // the browser is in its new place already
    // A new height alone can make the vertical bar needed or needless: the page is made again
    // for it, as for a new width.
    if (shown_ && dynamic_cast<PagePicture*>(shown_->documentLayout())) {
        const QSizeF page = shown_->documentLayout()->documentSize();
        const QRect inside = browser_->contentsRect();
        const bool horizontal = page.width() > inside.width();
        const int height = inside.height() - (horizontal ? browser_->horizontalScrollBar()->sizeHint().height() : 0);
        if ((page.height() > height) != (browser_->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn))
            remakeSoon();
    }
}

void HtmlPreview::remakeSoon()
{
    // Made again at the browser's new size once the browser has settled.
    if (remakePending_)
        return;
    remakePending_ = true;
    QTimer::singleShot(0, this, [this] {
        remakePending_ = false;
        startJob(0, true);
    });
}

bool HtmlPreview::eventFilter(QObject* watched, QEvent* event)
{
    // The picture has no text cursor to move: Ctrl+Home and Ctrl+End go to the page's top
    // and end through the scroll bars.
    if (watched == browser_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() == Qt::ControlModifier && (key->key() == Qt::Key_Home || key->key() == Qt::Key_End)) {
            const bool top = key->key() == Qt::Key_Home;
            browser_->verticalScrollBar()->triggerAction(top ? QAbstractSlider::SliderToMinimum
                                                             : QAbstractSlider::SliderToMaximum);
            if (top)
                browser_->horizontalScrollBar()->triggerAction(QAbstractSlider::SliderToMinimum);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void HtmlPreview::noteBrowser()
{
    const QRect inside = browser_->contentsRect();
    shared_->width = inside.width();
    shared_->height = inside.height();
    shared_->barWidth = browser_->verticalScrollBar()->sizeHint().width();
    shared_->barHeight = browser_->horizontalScrollBar()->sizeHint().height();
    shared_->pixelRatio = browser_->devicePixelRatioF();
    if (QBackingStore* store = browser_->window()->backingStore())
        if (QPaintDevice* device = store->paintDevice(); device && device->devType() == QInternal::Image)
            if (const auto* image = static_cast<QImage*>(device); !image->isNull())
                shared_->format = image->format();
}

void HtmlPreview::startJob(int attempt, bool keepView)
{
    auto job = std::make_shared<Job>();
    job->generation = ++generation_;
    job->attempt = attempt;
    job->keepView = keepView;
    job->page.file = pages_.file;
    job->page.head = pages_.head;
    if (page_ <= pageCount())
        job->page.pages.push_back(pages_.pages[static_cast<size_t>(page_ - 1)]);
    job->font = browser_->font().toString();
    job->palette = browser_->palette();
    noteBrowser();
    jobs_.push_back(job);
    QThreadPool::globalInstance()->start([shared = shared_, job] {
        // Nothing thrown here may leave the thread: a page that cannot be made (too little
        // memory, say) reaches the window as the reason why.
        int width = 0;
        bool bar = false;
        std::unique_ptr<QTextDocument> doc;
        std::exception_ptr failure;
        try {
            doc.reset(makePage(*job, *shared, &width, &bar));
        } catch (...) {
            failure = std::current_exception();
        }
        std::lock_guard<std::mutex> lock(shared->mutex);
        if (shared->owner) {
            try {
                if (doc)
                    doc->moveToThread(shared->thread);
                job->doc = doc.release();
                job->failure = failure;
                job->width = width;
                job->verticalBar = bar;
                HtmlPreview* owner = shared->owner;
                QMetaObject::invokeMethod(owner, [owner, job] { owner->takeJob(job); }, Qt::QueuedConnection);
            } catch (...) {
                // The window is not told: it takes the page when it waits for it.
            }
        }
        job->done = true;
        shared->done.notify_all();
    });
}

void HtmlPreview::takeJob(const std::shared_ptr<Job>& job)
{
    QTextDocument* doc = nullptr;
    std::exception_ptr failure;
    {
        std::lock_guard<std::mutex> lock(shared_->mutex);
        doc = std::exchange(job->doc, nullptr);
        failure = job->failure;
    }
    const auto it = std::find(jobs_.begin(), jobs_.end(), job);
    if (it == jobs_.end() || (!doc && !failure)) {
        delete doc;
        return;
    }
    jobs_.erase(it);
    if (job->generation != generation_) {   // another page was asked for meanwhile
        delete doc;
        return;
    }
    if (!doc) {   // the page could not be made: the browser says why
        doc = new QTextDocument;
        doc->setDefaultFont(browser_->font());
        doc->setPlainText(QStringLiteral("Die Seite %1 kann nicht angezeigt werden.\n%2").arg(page_).arg(ausnahmeText(failure)));
        showDocument(doc, false, false);
        shownGeneration_ = job->generation;
        return;
    }
    if (job->width != browser_->contentsRect().width() && job->attempt < 2) {   // resized meanwhile
        delete doc;
        startJob(job->attempt + 1, job->keepView);
        return;
    }
    showDocument(doc, job->verticalBar, job->keepView);
    shownGeneration_ = job->generation;
}

void HtmlPreview::showDocument(QTextDocument* doc, bool verticalBar, bool keepView)
{
    doc->setParent(this);
    const int down = browser_->verticalScrollBar()->value();
    const int across = browser_->horizontalScrollBar()->value();
    // The bar is set while the browser holds an empty page, as the browser would set it for
    // this page; the page then comes in at its final width.
    browser_->setDocument(blank_);
    browser_->setVerticalScrollBarPolicy(verticalBar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    if (auto* picture = dynamic_cast<PagePicture*>(doc->documentLayout()))
        picture->widthChanged = [this] { remakeSoon(); };
    browser_->setDocument(doc);
    if (keepView) {
        browser_->verticalScrollBar()->setValue(down);
        browser_->horizontalScrollBar()->setValue(across);
    }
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
    // The page is read, laid out for the paper, painted and written on a worker while the
    // preview waits, locked: on the window's thread that held it for a quarter of a second.
    // The document takes the font a document of the window's thread takes.
    const QString html = htmlReportPage(pages_, page_);
    const QString font = QTextDocument().defaultFont().toString();
    LangerBefehlTeile teile;
    teile.fenster = this;
    LangerBefehl lauf(teile);
    lauf.imHintergrund([&](const Progress&) {
        QTextDocument doc;
        seiteLesen(doc, font, html);
        doc.print(printer.get());
    });
    return printer->printerState() != QPrinter::Error;
}

PreviewPagesAtExit::~PreviewPagesAtExit()
{
    QThreadPool::globalInstance()->waitForDone();
}

void HtmlPreview::reject()
{
    if (closeQuestion_ && !closeQuestion_())
        return;
    QDialog::reject();
}

} // namespace platform
