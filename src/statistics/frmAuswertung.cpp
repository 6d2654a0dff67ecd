#include "statistics/frmAuswertung.h"

#include "core/globals.h"
#include "core/modLAND.h"
#include "core/modSevMsgbox.h"
#include "core/modSubroutinen.h"
#include "core/modSubroutinen_ui.h"
#include "platform/fensterplatz_ui.h"
#include "platform/langerbefehl_ui.h"
#include "platform/chart_ui.h"
#include "platform/farben_ui.h"
#include "platform/msgbox.h"
#include "platform/nacherstemframe_ui.h"
#include "platform/nummernliste_ui.h"
#include "platform/statusleiste_ui.h"
#include "platform/twips_ui.h"

#include <QChart>
#include <QComboBox>
#include <QGraphicsLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QResizeEvent>

using statistik::Diagramm;

namespace {

QRect inPixel(const QRect& t, const QWidget* w)
{
    return QRect(platform::twipsToPixelsX(t.left(), w), platform::twipsToPixelsY(t.top(), w), platform::twipsToPixelsX(t.width(), w), platform::twipsToPixelsY(t.height(), w));
}

constexpr int kStreifenHoehe = 690;

} // namespace

frmAuswertung::frmAuswertung(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAuswertung"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setWindowFlag(Qt::WindowMinimizeButtonHint, true);
    aufbauen();

    // Opening: caption, colours, the area beside the tip grid, the range lists, the first analysis.
    setWindowTitle(Get_Caption(QStringLiteral("Auswertung"), true));
    FensterHintergrund(this, Farbschema);
    platform::FensterAufFlaeche(this, QRect(platform::twipsToPixelsX(RechtsLeft, this), platform::twipsToPixelsY(InnenTop, this), platform::twipsToPixelsX(RechtsBreite, this),
                                  platform::twipsToPixelsY(InnenHoehe, this)));

    // The history is read and counted on a worker while the main window waits, locked: on
    // 30,000 draws that is more than the window may be held for in one go.
    {
        platform::LangerBefehlTeile teile;
        teile.fenster = parent ? parent->window() : nullptr;
        platform::LangerBefehl lauf(teile);
        lauf.imHintergrund([this](const platform::Progress&) { modell_.laden(); });
    }
    modell_.statistikUebernehmen();
    // Both lists hold "1" to N from one model that makes an entry's text when it is shown.
    const int n = modell_.anzahlZiehungen();
    auto* zeitraum = new platform::Nummernliste(this);
    zeitraum->setAnzahl(n);
    platform::nummernlisteEinrichten(cmbVon_, zeitraum, false);
    platform::nummernlisteEinrichten(cmbBis_, zeitraum, false);
    cmbVon_->setCurrentIndex(0);
    cmbBis_->setCurrentIndex(n - 1);
    for (QComboBox* c : {cmbVon_, cmbBis_})
        connect(c, &QComboBox::currentIndexChanged, this, &frmAuswertung::bereichGewaehlt);
    // The charts take their contents now and draw them after the window's first frame, one a
    // pass (diagrammZeichnen): drawing five charts and then laying them out anew at their size
    // would hold the window too long before it shows.
    for (platform::Diagramm* g : graph_)
        if (g)
            g->beginUpdate();
    platform::nachErstemFrame(this, 5, [this](int i) { diagrammZeichnen(i + 1); });
    // Without draws: charts of zeros, nothing to analyse or save, the shared statistics kept.
    knoepfe_[5]->setEnabled(modell_.hatZiehungen());
    knoepfe_[4]->setEnabled(modell_.hatZiehungen());
    Graphen_fuellen();
    knoepfeZeigen();
}

frmAuswertung::~frmAuswertung() { Sanduhr(false); }

platform::Diagramm* frmAuswertung::Graph(int k) const { return k >= 1 && k <= 5 ? graph_[static_cast<size_t>(k)] : nullptr; }

QPushButton* frmAuswertung::cmdButton(int i) const { return knoepfe_[i]; }

void frmAuswertung::aufbauen()
{
    for (int k = 1; k <= 5; ++k) {
        auto* g = new platform::Diagramm(this);
        g->setObjectName(QStringLiteral("Graph%1").arg(k));
        g->setHintergrund(bgrFarbe(0xC0C0C0));
        if (k == 5)   // the decades' chart labels its axis in the dialog font
            g->setAchsenFamilie(QStringLiteral("MS Sans Serif"));
        connect(g, &platform::Diagramm::geklickt, this, [this, k] { diagrammKlick(k); });
        graph_[static_cast<size_t>(k)] = g;
    }

    picButton_ = new QWidget(this);
    picButton_->setObjectName(QStringLiteral("picButton"));
    picButton_->setAutoFillBackground(true);
    sevFrame1_ = new QGroupBox(QStringLiteral("Auswertungszeitraum"), picButton_);
    sevFrame1_->setObjectName(QStringLiteral("sevFrame1"));
    sevFrame1_->setGeometry(platform::twipsToPixelsX(60, this), 0, platform::twipsToPixelsX(2280, this), platform::twipsToPixelsY(660, this));
    cmbVon_ = new QComboBox(sevFrame1_);
    cmbVon_->setObjectName(QStringLiteral("cmbVon"));
    cmbBis_ = new QComboBox(sevFrame1_);
    cmbBis_->setObjectName(QStringLiteral("cmbBis"));
    cmbVon_->setGeometry(platform::twipsToPixelsX(90, this), platform::twipsToPixelsY(240, this), platform::twipsToPixelsX(1020, this), platform::twipsToPixelsY(345, this));
    cmbBis_->setGeometry(platform::twipsToPixelsX(1170, this), platform::twipsToPixelsY(240, this), platform::twipsToPixelsX(1020, this), platform::twipsToPixelsY(345, this));

    // Left to right 5, 4, 3, 2, 1, 0; each as wide as its longest caption, placed by Streifen_anordnen.
    knoepfe_.bauen(picButton_,
                   {
                       {5, QStringLiteral("&Analyse"), QStringLiteral("Analyse"), QStringLiteral("des gewählten Auswertungszeitraums"),
                        [this] { analysieren(); }},
                       {4, QStringLiteral("&Speichern"), QStringLiteral("Speichern"),
                        QStringLiteral("des angezeigten Diagrammes als Bitmap(*.bmp)"), [this] { speichern(); }},
                       {3, QStringLiteral("&waagerecht"), QStringLiteral("Waagerecht"),
                        QStringLiteral("wechselt die Ansicht des Balkendiagrammes von senkrechter auf waagrechte Ausrichtung "),
                        [this] { lageWechseln(); }},
                       {2, QStringLiteral("Tortendiagramm"), QStringLiteral("Tortendiaramm"),
                        QStringLiteral("wechselt zwischen Balken-/u. Tortendiaramm"), [this] { torteWechseln(); }},
                       {1, QStringLiteral("&Zurück"), QStringLiteral("Zurück"), QStringLiteral("zurück zur Übersicht"), [this] { zurueck(); }},
                       {0, QStringLiteral("Schli&eßen"), QStringLiteral("Schließen"), QStringLiteral("der Auswertung"), [this] { close(); }},
                   });
    for (int i = 5; i >= 0; --i) {
        QPushButton* b = knoepfe_[i];
        int breite = std::max(platform::twipsToPixelsX(1125, this), b->sizeHint().width());
        if (i == 2 || i == 3) {   // captions that change
            const QFontMetrics fm(b->font());
            for (const char* t : {"Balkendiagramm", "Tortendiagramm", "waagrecht", "senkrecht"})
                breite = std::max(breite, fm.horizontalAdvance(QLatin1String(t)) + platform::twipsToPixelsX(300, this));
        }
        b->resize(breite, platform::twipsToPixelsY(420, this));
    }

    using platform::StatusPanel;
    StatusBar1_ = new platform::Statusleiste(
        {
            {600, StatusPanel::Links, StatusPanel::Text, QStringLiteral("letzte gespeicherte Ziehung")},
            {300},
            {300},
            {0, StatusPanel::Dehnen},
            {500, StatusPanel::Rechts, StatusPanel::Text, QStringLiteral("für den Spielscheindruck voreingestelltes Bundesland"), true},
            {0, StatusPanel::Rechts, StatusPanel::Datum, QStringLiteral("Datum")},
            {0, StatusPanel::Rechts, StatusPanel::Uhrzeit, QStringLiteral("Uhrzeit")},
        },
        this);
    StatusBar1_->setObjectName(QStringLiteral("StatusBar1"));
}

void frmAuswertung::Graphen_fuellen()
{
    for (int k = 1; k <= 5; ++k)
        Graph_fill(k);
}

void frmAuswertung::Graph_fill(int k)
{
    platform::Diagramm* g = graph_[static_cast<size_t>(k)];
    g->beginUpdate();
    g->clearPoints();
    g->setArt(modell_.torte(k) ? platform::Diagramm::Art::Torte : platform::Diagramm::Art::Balken);
    g->setPoints(statistik::Auswertung_Punkte(modell_.zaehlung(), static_cast<Diagramm>(k), 5));
    g->setTitel(modell_.titel(k));
    g->setAchsenSchrift(8);
    g->setTitelSchrift(10, true);
    if (k == 1)
        g->setFusszeile(modell_.fusszeile(1));
    g->setFusszeilenSchrift(9, false);
    g->endUpdate();
    g->setTag(modell_.dateiname(k));
}

int frmAuswertung::streifenOben() const { return platform::tw(picButton_->y()); }

// The status bar and the strip at the bottom, the state's panel.
void frmAuswertung::anordnen()
{
    const int sbH = StatusBar1_->sizeHint().height();
    StatusBar1_->setGeometry(0, height() - sbH, width(), sbH);
    QPalette pal = picButton_->palette();
    pal.setColor(QPalette::Window, FensterFarbe(Farbschema));
    picButton_->setPalette(pal);
    Streifen_anordnen();
    picButton_->move(width() - picButton_->width(), height() - sbH - picButton_->height());

    const QString kz = LandKuerzel();
    StatusBar1_->Panel(5)->setText(kz);
    StatusBar1_->setBreite(5, (static_cast<int>(kz.size()) + 2) * 100);
    StatusBar1_->Panel(5)->setToolTip(QStringLiteral("Bundesland: ") + Bundesland);
}

// The strip: the range frame, then the buttons 5, 4, 3, 2, 1, 0 from left to right, in one row
// at the right end of the window. A window narrower than that row holds them in as many
// rows as they need across its whole width, so the range lists stay inside it.
void frmAuswertung::Streifen_anordnen()
{
    const auto px = [this](int twips) { return platform::twipsToPixelsX(twips, this); };
    const auto pxH = [this](int twips) { return platform::twipsToPixelsY(twips, this); };
    const int luecke = px(60);
    int einzeilig = px(2400);
    for (int i = 5; i >= 0; --i)
        einzeilig += knoepfe_[i]->width() + (i > 0 ? luecke : 0);
    if (einzeilig <= width()) {
        int x = px(2400);
        for (int i = 5; i >= 0; --i) {
            QPushButton* b = knoepfe_[i];
            b->move(x, pxH(195));
            x += b->width() + luecke;
        }
        picButton_->resize(einzeilig, pxH(kStreifenHoehe));
        return;
    }
    int x = px(2400), oben = pxH(195), unten = pxH(kStreifenHoehe);
    for (int i = 5; i >= 0; --i) {
        QPushButton* b = knoepfe_[i];
        if (x + b->width() > width() - luecke) {
            x = px(60);
            oben = unten;
            unten = oben + b->height() + luecke;
        }
        b->move(x, oben);
        x += b->width() + luecke;
    }
    picButton_->resize(width(), unten);
}

// What the model holds, on the charts, their places, the buttons and the status bar. Each change
// draws a chart anew: only what differs is set (the first display is a resize).
void frmAuswertung::zeigen()
{
    using platform::Diagramm;
    const int gross = modell_.vergroessert();
    for (int k = 1; k <= 5; ++k)
        if (!modell_.gezeigt(k))
            graph_[static_cast<size_t>(k)]->hide();
    const auto rechtecke = statistik::Uebersicht_Layout(platform::tw(width()), streifenOben());
    for (int k = 1; k <= 5; ++k) {
        if (!modell_.gezeigt(k))
            continue;
        Diagramm* g = graph_[static_cast<size_t>(k)];
        g->beginUpdate();
        const Diagramm::Art art = modell_.torte(k) ? Diagramm::Art::Torte : Diagramm::Art::Balken;
        if (g->art() != art)
            g->setArt(art);
        if (g->legende() != modell_.legende(k))
            g->setLegende(modell_.legende(k));
        const Diagramm::Ausrichtung lage = modell_.liegend(k) ? Diagramm::Ausrichtung::Waagerecht : Diagramm::Ausrichtung::Senkrecht;
        if (g->ausrichtung() != lage)
            g->setAusrichtung(lage);
        if (g->fusszeile() != modell_.fusszeile(k))
            g->setFusszeile(modell_.fusszeile(k));
        g->endUpdate();
        if (gross)
            g->setGeometry(platform::twipsToPixelsX(60, this), platform::twipsToPixelsY(60, this),
                           width() - platform::twipsToPixelsX(120, this), picButton_->y() - platform::twipsToPixelsY(60, this));
        else
            g->setGeometry(inPixel(rechtecke[static_cast<size_t>(k)], this));
        g->show();
    }
    knoepfeZeigen();
}

// The buttons and the status text.
void frmAuswertung::knoepfeZeigen()
{
    knoepfe_[1]->setEnabled(modell_.zurueckMoeglich());
    knoepfe_[2]->setEnabled(modell_.torteMoeglich());
    knoepfe_[2]->setText(modell_.torteText());
    knoepfe_[3]->setEnabled(modell_.lageMoeglich());
    knoepfe_[3]->setText(modell_.lageText());
    knoepfe_[4]->setProperty("Buttontyp", modell_.speichernTyp());
    StatusBar1_->panelText(4, modell_.status());
}

void frmAuswertung::diagrammKlick(int k)
{
    modell_.diagrammKlick(k);
    zeigen();
}

void frmAuswertung::bereichGewaehlt() { modell_.bereichWaehlen(cmbVon_->currentIndex() + 1, cmbBis_->currentIndex() + 1); }

void frmAuswertung::analysieren()
{
    if (const Ergebnis e = modell_.analysieren(); !e) {
        ShowMsgBox(e.grund, vbInformation, e.titel);
        return;
    }
    Graphen_fuellen();
    zeigen();
}

void frmAuswertung::speichern()
{
    const auto e = modell_.speichern([this](int k, const QString& pfad) { return graph_[static_cast<size_t>(k)]->Save(pfad).istOk(); });
    if (e)
        ShowMsgBox(e->text, vbInformation, e->titel);
    else
        ShowMsgBox(e.grund, vbCritical, e.titel);
}

void frmAuswertung::lageWechseln()
{
    modell_.lageWechseln();
    zeigen();
}

void frmAuswertung::torteWechseln()
{
    modell_.torteWechseln();
    zeigen();
}

void frmAuswertung::zurueck()
{
    modell_.zurueck();
    anordnen();
    zeigen();
}

void frmAuswertung::diagrammZeichnen(int k)
{
    platform::Diagramm* g = graph_[static_cast<size_t>(k)];
    g->endUpdate();
    // laid out now, so its texts stand in place before the next chart's turn
    if (QGraphicsLayout* l = g->chart()->layout())
        l->activate();
}

void frmAuswertung::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    if (isMinimized())
        return;
    Set_MinFormSize(this, 9600, 7200);
    anordnen();
    modell_.uebersicht();
    zeigen();
}

void frmAuswertung::closeEvent(QCloseEvent* event)
{
    Sanduhr(false);
    QDialog::closeEvent(event);
}
