#include "statistics/frmAuswertung.h"

#include "core/globals.h"
#include "core/modLAND.h"
#include "core/modSevMsgbox.h"
#include "core/modSubroutinen.h"
#include "core/modSubroutinen_ui.h"
#include "platform/fensterplatz_ui.h"
#include "platform/langerbefehl_ui.h"
#include "platform/appdirs.h"
#include "platform/chart_ui.h"
#include "platform/farben_ui.h"
#include "platform/msgbox.h"
#include "platform/nummernliste_ui.h"
#include "platform/statusleiste_ui.h"
#include "platform/tooltip.h"
#include "platform/twips_ui.h"

#include <QComboBox>
#include <QDir>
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
    StatusBar1_->panelText(4, QStringLiteral("Grafiken zoomen per Mausklick"));

    // The history is read and counted on a worker while the main window waits, locked: on
    // 30,000 draws that is more than the window may be held for in one go.
    std::vector<std::array<uint8_t, 71>> matrix;
    {
        platform::LangerBefehlTeile teile;
        teile.fenster = parent ? parent->window() : nullptr;
        platform::LangerBefehl lauf(teile);
        lauf.imHintergrund([&](const platform::Progress&) {
            ziehungen_ = statistik::Ziehungen_lesen();
            if (!ziehungen_.empty()) {
                zaehlung_ = statistik::Auswertung_berechnen(ziehungen_, 1, 0);
                matrix = statistik::Auswertung_Matrix(ziehungen_, zaehlung_);
            }
        });
    }
    // Both lists hold "1" to N from one model that makes an entry's text when it is shown.
    const int n = static_cast<int>(ziehungen_.size());
    auto* zeitraum = new platform::Nummernliste(this);
    zeitraum->setAnzahl(n);
    platform::nummernlisteEinrichten(cmbVon_, zeitraum, false);
    platform::nummernlisteEinrichten(cmbBis_, zeitraum, false);
    cmbVon_->setCurrentIndex(0);
    cmbBis_->setCurrentIndex(n - 1);
    if (n > 0) {
        statistik::Auswertung_uebernehmen(zaehlung_, std::move(matrix));
    } else {
        // Without draws: charts of zeros, nothing to analyse or save, the shared statistics kept.
        cmdButton_[5]->setEnabled(false);
        cmdButton_[4]->setEnabled(false);
    }
    Graphen_fuellen();
}

frmAuswertung::~frmAuswertung() { Sanduhr(false); }

platform::Diagramm* frmAuswertung::Graph(int k) const { return k >= 1 && k <= 5 ? graph_[static_cast<size_t>(k)] : nullptr; }

QPushButton* frmAuswertung::cmdButton(int i) const { return i >= 0 && i <= 5 ? cmdButton_[static_cast<size_t>(i)] : nullptr; }

void frmAuswertung::aufbauen()
{
    for (int k = 1; k <= 5; ++k) {
        auto* g = new platform::Diagramm(this);
        g->setObjectName(QStringLiteral("Graph%1").arg(k));
        g->setHintergrund(bgrFarbe(0xC0C0C0));
        if (k == 5)   // the decades' chart labels its axis in the dialog font
            g->setAchsenFamilie(QStringLiteral("MS Sans Serif"));
        connect(g, &platform::Diagramm::geklickt, this, [this, k] { Graph_Click(k); });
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

    struct Knopf {
        const char* text;
        const char* tipTitel;
        const char* tipText;
    };
    const Knopf knoepfe[6] = {
        {"Schli&eßen", "Schließen", "der Auswertung"},
        {"&Zurück", "Zurück", "zurück zur Übersicht"},
        {"Tortendiagramm", "Tortendiaramm", "wechselt zwischen Balken-/u. Tortendiaramm"},
        {"&waagerecht", "Waagerecht", "wechselt die Ansicht des Balkendiagrammes von senkrechter auf waagrechte Ausrichtung "},
        {"&Speichern", "Speichern", "des angezeigten Diagrammes als Bitmap(*.bmp)"},
        {"&Analyse", "Analyse", "des gewählten Auswertungszeitraums"},
    };
    // each as wide as its longest caption; placed by Streifen_anordnen
    for (int i = 5; i >= 0; --i) {
        auto* b = new QPushButton(QString::fromUtf8(knoepfe[i].text), picButton_);
        b->setObjectName(QStringLiteral("cmdButton(%1)").arg(i));
        b->setAutoDefault(false);
        b->setToolTip(platform::ToolTipText(QString::fromUtf8(knoepfe[i].tipTitel), QString::fromUtf8(knoepfe[i].tipText)));
        int breite = std::max(platform::twipsToPixelsX(1125, this), b->sizeHint().width());
        if (i == 2 || i == 3) {   // captions that change
            const QFontMetrics fm(b->font());
            for (const char* t : {"Balkendiagramm", "Tortendiagramm", "waagrecht", "senkrecht"})
                breite = std::max(breite, fm.horizontalAdvance(QLatin1String(t)) + platform::twipsToPixelsX(300, this));
        }
        b->resize(breite, platform::twipsToPixelsY(420, this));
        connect(b, &QPushButton::clicked, this, [this, i] { cmdButton_Click(i); });
        cmdButton_[static_cast<size_t>(i)] = b;
    }
    for (int i : {1, 2, 3})
        cmdButton_[static_cast<size_t>(i)]->setEnabled(false);
    cmdButton_[4]->setProperty("Buttontyp", 9);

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

void frmAuswertung::Auswertung_berechnen(int von, int bis)
{
    zaehlung_ = statistik::Auswertung_berechnen(ziehungen_, von, bis);
    statistik::Auswertung_uebernehmen(zaehlung_, ziehungen_);
}

void frmAuswertung::Graphen_fuellen()
{
    for (int k = 1; k <= 5; ++k)
        Graph_fill(k);
}

void frmAuswertung::Graph_fill(int k)
{
    const auto d = static_cast<Diagramm>(k);
    platform::Diagramm* g = graph_[static_cast<size_t>(k)];
    g->beginUpdate();
    g->clearPoints();
    g->setArt(platform::Diagramm::Art::Balken);
    g->setPoints(statistik::Auswertung_Punkte(zaehlung_, d, 5));
    g->setTitel(statistik::Auswertung_Titel(d, zaehlung_.ziehungsAnzahl));
    g->setAchsenSchrift(8);
    g->setTitelSchrift(10, true);
    if (k == 1)
        g->setFusszeile(Bereichszeile());
    g->setFusszeilenSchrift(9, false);
    g->endUpdate();
    g->setTag(statistik::Auswertung_Dateiname(d, zaehlung_.ziehungsAnzahl));
}

QString frmAuswertung::Bereichszeile() const
{
    return statistik::Auswertung_Fusszeile(LetzteZiehungDatum, Val(cmbVon_->currentText()),
                                           Val(cmbBis_->currentText()), zaehlung_.ziehungsAnzahl);
}

int frmAuswertung::streifenOben() const { return platform::tw(picButton_->y()); }

void frmAuswertung::Uebersicht_anordnen()
{
    const int innenBreite = platform::tw(width());
    const int sbH = StatusBar1_->sizeHint().height();
    StatusBar1_->setGeometry(0, height() - sbH, width(), sbH);
    QPalette pal = picButton_->palette();
    pal.setColor(QPalette::Window, FensterFarbe(Farbschema));
    picButton_->setPalette(pal);
    Streifen_anordnen();
    picButton_->move(width() - picButton_->width(), height() - sbH - picButton_->height());

    const auto rechtecke = statistik::Uebersicht_Layout(innenBreite, streifenOben());
    for (int k = 1; k <= 5; ++k)
        graph_[static_cast<size_t>(k)]->setGeometry(inPixel(rechtecke[static_cast<size_t>(k)], this));

    const QString kz = LandKuerzel();
    StatusBar1_->Panel(5)->setText(kz);
    StatusBar1_->setBreite(5, (static_cast<int>(kz.size()) + 2) * 100);
    StatusBar1_->Panel(5)->setToolTip(QStringLiteral("Bundesland: ") + Bundesland);
    cmdButton_[1]->setEnabled(false);
    // Each change draws a chart anew: only what differs is set (the first display is a resize).
    for (int k = 1; k <= 5; ++k) {
        platform::Diagramm* g = graph_[static_cast<size_t>(k)];
        if (g->art() != platform::Diagramm::Art::Balken)
            g->setArt(platform::Diagramm::Art::Balken);
        if (k > 1 && !g->fusszeile().isEmpty())
            g->setFusszeile(QString());
        g->show();
    }
    StatusBar1_->panelText(4, ziehungen_.empty() ? QStringLiteral("keine Ziehungen vorhanden") : QStringLiteral("Übersicht"));
    tortenFlag_ = 0;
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
        einzeilig += cmdButton_[static_cast<size_t>(i)]->width() + (i > 0 ? luecke : 0);
    if (einzeilig <= width()) {
        int x = px(2400);
        for (int i = 5; i >= 0; --i) {
            QPushButton* b = cmdButton_[static_cast<size_t>(i)];
            b->move(x, pxH(195));
            x += b->width() + luecke;
        }
        picButton_->resize(einzeilig, pxH(kStreifenHoehe));
        return;
    }
    int x = px(2400), oben = pxH(195), unten = pxH(kStreifenHoehe);
    for (int i = 5; i >= 0; --i) {
        QPushButton* b = cmdButton_[static_cast<size_t>(i)];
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

void frmAuswertung::Graph_Zoom(int k, int tortenFlag)
{
    for (int j = 1; j <= 5; ++j)
        graph_[static_cast<size_t>(j)]->hide();
    cmdButton_[1]->setEnabled(true);
    platform::Diagramm* g = graph_[static_cast<size_t>(k)];
    g->beginUpdate();
    g->setArt(tortenFlag == 0 ? platform::Diagramm::Art::Balken : platform::Diagramm::Art::Torte);
    if (k != 1)
        g->setLegende(tortenFlag != 0);
    g->setFusszeile(Bereichszeile());
    g->endUpdate();
    g->setGeometry(platform::twipsToPixelsX(60, this), platform::twipsToPixelsY(60, this), width() - platform::twipsToPixelsX(120, this), picButton_->y() - platform::twipsToPixelsY(60, this));
    g->show();
    StatusBar1_->panelText(4, statistik::Auswertung_Statustext(static_cast<Diagramm>(k)));
    tortenFlag_ = tortenFlag_ == 0 ? 1 : 0;
}

void frmAuswertung::Graph_Click(int k)
{
    cmdButton_[4]->setProperty("Buttontyp", 8);
    if (k > 1) {
        cmdButton_[2]->setEnabled(true);
        cmdButton_[3]->setEnabled(true);
    }
    Graph_Zoom(k, 0);
}

bool frmAuswertung::Graph_speichern(int k)
{
    platform::Diagramm* g = graph_[static_cast<size_t>(k)];
    const QString ordner = platform::inProgramFolder(QStringLiteral("Grafiken"));
    QDir().mkpath(ordner);
    return g->Save(ordner + QLatin1Char('/') + g->tag());
}

void frmAuswertung::cmdButton_Click(int i)
{
    switch (i) {
    case 5: {   // "&Analyse"
        const int von = static_cast<int>(Val(cmbVon_->currentText()));
        const int bis = static_cast<int>(Val(cmbBis_->currentText()));
        if (const Ergebnis e = statistik::VonBis_pruefen(von, bis); !e) {
            ShowMsgBox(e.grund, vbInformation, QStringLiteral("Eingabefehler"));
            return;
        }
        Auswertung_berechnen(von, bis);
        Graphen_fuellen();
        break;
    }
    case 4: {   // "&Speichern"
        bildAnzahl_ = 0;
        for (int k = 1; k <= 5; ++k)
            if (graph_[static_cast<size_t>(k)]->isVisible() && Graph_speichern(k))
                ++bildAnzahl_;
        const QString muster = QDir::toNativeSeparators(platform::programFolder() + QStringLiteral("/Grafiken/")) +
                               QStringLiteral("[Diagrammtitel](Ziehungsanzahl).bmp");
        if (bildAnzahl_ == 1)
            ShowMsgBox(QStringLiteral("Es wurde eine Bitmapdatei erstellt und in folgenden Format gespeichert:\r\n") + muster,
                       vbInformation, QStringLiteral("Speichern eines Diagrammes"));
        else if (bildAnzahl_ > 1)
            ShowMsgBox(QStringLiteral("Es wurden %1 Bitmapdateien erstellt.\r\nDiese wurden in folgendem Format gespeichert:\r\n")
                               .arg(bildAnzahl_) +
                           muster,
                       vbInformation, QStringLiteral("Speichern von Diagrammen"));
        else
            ShowMsgBox(QStringLiteral("Das Diagramm konnte nicht gespeichert werden!"), vbCritical,
                       QStringLiteral("Diagramm speichern"));
        break;
    }
    case 3: {   // orientation
        for (int k = 2; k <= 5; ++k) {
            platform::Diagramm* g = graph_[static_cast<size_t>(k)];
            if (g->isVisible())
                g->setAusrichtung(g->ausrichtung() == platform::Diagramm::Ausrichtung::Waagerecht
                                      ? platform::Diagramm::Ausrichtung::Senkrecht
                                      : platform::Diagramm::Ausrichtung::Waagerecht);
        }
        cmdButton_[3]->setText(cmdButton_[3]->text() == QLatin1String("senkrecht") ? QStringLiteral("waagrecht")
                                                                              : QStringLiteral("senkrecht"));
        break;
    }
    case 2: {   // pie
        for (int k = 2; k <= 5; ++k)
            if (graph_[static_cast<size_t>(k)]->isVisible())
                Graph_Zoom(k, tortenFlag_);
        cmdButton_[2]->setText(cmdButton_[2]->text() == QLatin1String("Balkendiagramm") ? QStringLiteral("Tortendiagramm")
                                                                                   : QStringLiteral("Balkendiagramm"));
        cmdButton_[3]->setEnabled(cmdButton_[2]->text() == QLatin1String("Tortendiagramm"));
        break;
    }
    case 1:   // "&Zurück"
        StatusBar1_->panelText(4, QString());
        Uebersicht_anordnen();
        cmdButton_[2]->setEnabled(false);
        cmdButton_[2]->setText(QStringLiteral("Tortendiagramm"));
        cmdButton_[3]->setEnabled(false);
        cmdButton_[3]->setText(QStringLiteral("waagrecht"));
        for (int k = 2; k <= 5; ++k)
            graph_[static_cast<size_t>(k)]->setAusrichtung(platform::Diagramm::Ausrichtung::Senkrecht);
        cmdButton_[4]->setProperty("Buttontyp", 9);
        break;
    case 0:
        close();
        break;
    default:
        break;
    }
}

void frmAuswertung::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    if (isMinimized())
        return;
    Set_MinFormSize(this, 9600, 7200);
    Uebersicht_anordnen();
}

void frmAuswertung::closeEvent(QCloseEvent* event)
{
    Sanduhr(false);
    QDialog::closeEvent(event);
}
