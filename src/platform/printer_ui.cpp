#include "platform/printer_ui.h"

#include "platform/modal_ui.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QString>
#include <QStyle>
#include <QTemporaryDir>

namespace platform {
namespace {
PrinterChooser g_chooser;
}

std::unique_ptr<QPrinter> choosePrinter(QWidget* parent, const QString& title)
{
    if (g_chooser)
        return g_chooser(parent, title);
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    QPrintDialog dialog(printer.get(), parent);
    dialog.setObjectName(QStringLiteral("QPrintDialog"));
    dialog.setWindowTitle(title);
    if (execModal(&dialog) != QDialog::Accepted)
        return nullptr;
    return printer;
}

void setPrinterChooser(PrinterChooser chooser) { g_chooser = std::move(chooser); }

// ---- Slip printing -------------------------------------------------------------------------

struct Scheinauftrag::Zustand {
    Scheinseite seite;
    Druckbereich bereich;
    QTemporaryDir ordner;
    QString datei;
    int dokumente = 0;
    std::unique_ptr<QPdfWriter> printer;
    QPainter painter;
    QFont schrift{QStringLiteral("DejaVu Sans")};
    double aufstieg = 0;     // ascent of the font in device units
    double dpi = 0;
};

void Schachtliste(QComboBox* liste, const std::vector<Papierschacht>& schaechte)
{
    for (const Papierschacht& s : schaechte) {
        liste->addItem(s.name);
        liste->setItemData(liste->count() - 1, s.volltext.isEmpty() ? s.name : s.volltext, Qt::ToolTipRole);
    }
    QAbstractItemView* ansicht = liste->view();
    ansicht->setTextElideMode(Qt::ElideNone);
    ansicht->setMinimumWidth(ansicht->sizeHintForColumn(0) + 2 * ansicht->frameWidth() +
                             ansicht->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    // Once per list: its tool tip follows the bin chosen.
    if (!liste->property("schachtliste").toBool()) {
        liste->setProperty("schachtliste", true);
        QObject::connect(liste, &QComboBox::currentIndexChanged, liste,
                         [liste](int i) { liste->setToolTip(liste->itemData(i, Qt::ToolTipRole).toString()); });
    }
    liste->setToolTip(liste->currentData(Qt::ToolTipRole).toString());
}

ErgebnisMit<std::unique_ptr<Scheinauftrag>> Scheinauftrag::oeffnen(const Scheinseite& seite)
{
    if (seite.drucker.isEmpty())
        return Ergebnis::fehler(QStringLiteral("Es ist kein Spielscheindrucker eingestellt."));
    const ErgebnisMit<Druckbereich> bereich = imDrucksystem(seite.lauf, [&]() -> ErgebnisMit<Druckbereich> {
        const ErgebnisMit<QStringList> alle = installierteDrucker();
        if (!alle)
            return alle.status();
        if (!alle->contains(seite.drucker))
            return Ergebnis::fehler(QStringLiteral("Der Spielscheindrucker \"%1\" ist nicht installiert.").arg(seite.drucker));
        if (const Ergebnis bereit = DruckerBereit(seite.drucker); !bereit)
            return bereit;
        return DruckbereichVon(seite.drucker);
    });
    if (!bereich)
        return bereich.status();
    if (seite.breiteMm <= 0 || seite.hoeheMm <= 0)
        return Ergebnis::fehler(QStringLiteral("Die Größe des Spielscheins (Länge und Breite) ist nicht eingetragen."));
    return std::unique_ptr<Scheinauftrag>(new Scheinauftrag(seite, *bereich));
}

Scheinauftrag::Scheinauftrag(const Scheinseite& seite, const Druckbereich& bereich) : z_(std::make_unique<Zustand>())
{
    z_->seite = seite;
    z_->bereich = bereich;
    z_->schrift.setPointSizeF(10);
}

Scheinauftrag::~Scheinauftrag()
{
    if (z_->painter.isActive())
        z_->painter.end();
}

bool Scheinauftrag::beginne()
{
    const Scheinseite& s = z_->seite;
    z_->datei = z_->ordner.filePath(QStringLiteral("schein-%1.pdf").arg(++z_->dokumente));
    // A PDF writer, not a QPrinter: that one asks CUPS for the default printer as it is made, on
    // this thread and without any limit.
    z_->printer = std::make_unique<QPdfWriter>(z_->datei);
    QPdfWriter& p = *z_->printer;
    p.setResolution(1200);
    p.setTitle(s.titel);
    // The document's page is the paper in the orientation the job asks for it: a landscape page
    // layout would write it turned round, and the printer would then fit or turn it on its own.
    const QPageSize groesse(QSizeF(s.breiteMm, s.hoeheMm), QPageSize::Millimeter, QStringLiteral("Spielschein"),
                            QPageSize::ExactMatch);
    p.setPageLayout(QPageLayout(groesse, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    if (!z_->painter.begin(&p)) {
        if (fehler_.isEmpty())
            fehler_ = QStringLiteral("Der Spielschein konnte nicht aufbereitet werden.");
        return false;
    }
    z_->dpi = p.resolution();
    z_->painter.setFont(z_->schrift);
    z_->aufstieg = QFontMetricsF(z_->schrift, &p).ascent();
    if (s.orientation == 2) {
        // The landscape page on the paper: its top-left corner at the paper's bottom-left, x up.
        z_->painter.translate(0, s.hoeheMm / 25.4 * z_->dpi);
        z_->painter.rotate(-90);
    }
    // Page coordinates of the printer: the origin is the top-left corner of its printable area.
    z_->painter.translate(z_->bereich.links / 25.4 * z_->dpi, z_->bereich.oben / 25.4 * z_->dpi);
    return true;
}

void Scheinauftrag::marke(int yTwips, int xTwips, const QString& text, bool rot)
{
    if (!z_->painter.isActive() && !beginne())
        return;
    const double x = xTwips * z_->dpi / 1440.0;
    const double y = yTwips * z_->dpi / 1440.0;
    z_->painter.setPen(rot ? QColor(255, 0, 0) : QColor(0, 0, 0));
    z_->painter.drawText(QPointF(x, y + z_->aufstieg), text);
}

void Scheinauftrag::dokumentEnde()
{
    if (!z_->painter.isActive() && !beginne())
        return;
    z_->painter.end();
    const Scheinseite& s = z_->seite;
    Auftragsangaben a;
    a.titel = s.titel;
    a.orientation = s.orientation;
    a.breiteMm = s.breiteMm;
    a.hoeheMm = s.hoeheMm;
    a.schacht = s.schacht;
    LangerBefehl* lauf = s.lauf;
    const Ergebnis gesendet = imDrucksystem(lauf, [&] {
        return PdfDrucken(s.drucker, z_->datei, a, [lauf] { return lauf && lauf->abgebrochen(); });
    });
    if (!gesendet && fehler_.isEmpty())
        fehler_ = gesendet.grund;
    QFile::remove(z_->datei);
}

} // namespace platform
