#include "statistics/formSystemauswertung.h"

#include "core/basINI.h"
#include "core/formate.h"
#include "core/globals.h"
#include "core/hauptfenster_ui.h"
#include "core/modDateien.h"
#include "core/modSevMsgbox.h"
#include "core/modSubroutinen.h"
#include "core/modSubroutinen_ui.h"
#include "core/zahlenbrett.h"
#include "platform/fensterplatz_ui.h"
#include "platform/appdirs.h"
#include "platform/datagrid_ui.h"
#include "platform/farben_ui.h"
#include "platform/fileerror.h"
#include "platform/filedialog.h"
#include "platform/langerbefehl_ui.h"
#include "platform/msgbox.h"
#include "platform/profile.h"
#include "platform/statusleiste_ui.h"
#include "platform/tooltip.h"
#include "platform/twips_ui.h"
#include "platform/zahlenbrett_ui.h"
#include "statistics/modTextsystem.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

using namespace statistik;

namespace {

using platform::px;
using platform::pxH;
using platform::tw;
using platform::twH;

constexpr int kBreite = 11880;          // design size
constexpr int kHoehe = 7395;
constexpr int kMatrixBreite = 2940;
constexpr int kMatrixHoehe = 4200;
constexpr int kKnopfleisteBreite = 9015;
constexpr int kKnopfleisteHoehe = 675;

const QString kAbschnitt = QStringLiteral("SYSTEMAUSWERTUNG");
const QString kFilter = QStringLiteral(
    "KENO-Tippdatei (*.KENO)|*.KENO| GAR-Dateien (*.GAR)|*.GAR|KOM-Dateien (*.KOM)|*.kom|TEXT-Dateien (*.TXT)|*.txt");
const QString kKeinTipp = QStringLiteral("kein Tipp gewählt.KENO");

// "Typ_2" .. "Typ_9", "Typ10": "Typ" and the last two characters of "_" and the type.
QString typText(int typ) { return QStringLiteral("Typ") + (QStringLiteral("_") + QString::number(typ)).right(2); }

} // namespace

formSystemauswertung::formSystemauswertung(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("formSystemauswertung"));
    setSizeGripEnabled(false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setWindowFlag(Qt::WindowMinimizeButtonHint, true);

    cmdZahl_ = new platform::Zahlenbrett(this);
    cmdZahl_->setObjectName(QStringLiteral("cmdZahl"));
    cmdZahl_->setAutoFillBackground(true);
    cmdZahl_->setUmschaltbar(true);
    connect(cmdZahl_, &platform::Zahlenbrett::umgeschaltet, this, [this] { Zahl_Click(); });

    sevGrid1_ = new platform::DataGrid(this);
    sevGrid1_->setObjectName(QStringLiteral("sevGrid1"));
    sevGrid1_->setEditable(false);
    sevGrid1_->setCaptionVisible(true);
    sevGrid1_->setCaption(QStringLiteral("Treffer des Systemes"));
    sevGrid1_->setFooterVisible(true);
    sevGrid1_->setFooterUnderRows(true);
    QFont zellen(QStringLiteral("Verdana"), 9);
    zellen.setBold(true);
    sevGrid1_->setCellFont(zellen);
    sevGrid1_->setHeaderFont(QFont(QStringLiteral("Verdana"), 9));
    QFont titel(QStringLiteral("Verdana"));
    titel.setPointSizeF(11.25);
    titel.setBold(true);
    sevGrid1_->setCaptionFont(titel);
    QFont fuss(QStringLiteral("Verdana"));
    fuss.setPointSizeF(8.25);
    sevGrid1_->setFooterFont(fuss);

    picButtons_ = new QWidget(this);
    picButtons_->setObjectName(QStringLiteral("picButtons"));
    picButtons_->setAutoFillBackground(true);
    picButtons_->resize(px(kKnopfleisteBreite), pxH(kKnopfleisteHoehe));
    sevProgressBar1_ = new QProgressBar(picButtons_);
    sevProgressBar1_->setObjectName(QStringLiteral("sevProgressBar1"));
    sevProgressBar1_->setTextVisible(false);
    sevProgressBar1_->setGeometry(0, pxH(60), px(1440), pxH(135));
    connect(sevProgressBar1_, &QProgressBar::valueChanged, this, [this](int v) { sevProgressBar1_->setVisible(v > 0); });

    struct Knopf {
        int index;
        const char* caption;
        int left;
        const char* titel;
        const char* text;
    };
    static const Knopf knoepfe[] = {
        {5, "&Ziehung", 0, "Ziehung", "läd das letzte Ziehungsergebnis zur Auswertung"},
        {4, "&Löschen", 1500, "Löschen", "der aktuellen Anzeige"},
        {3, "&Öffnen", 3000, "Öffnen", "eines Keno-Systems zur Analyse"},
        {2, "&Auswerten", 4500, "Auswerten", "das geöffnete System wird auf Gewinne geprüft"},
        {1, "&Webreport", 6000, "Webreport", "zeigt das Ergebnis der Auswertung im Browser an"},
        {0, "&Schließen", 7500, "Schließen", "der Systemanalyse"},
    };
    for (const Knopf& k : knoepfe) {
        auto* b = new QPushButton(QString::fromUtf8(k.caption), picButtons_);
        b->setObjectName(QStringLiteral("cmdButton(%1)").arg(k.index));
        b->setGeometry(px(k.left), pxH(240), px(1440), pxH(435));
        b->setToolTip(platform::ToolTipText(QString::fromUtf8(k.titel), QString::fromUtf8(k.text)));
        b->setAutoDefault(false);
        const int index = k.index;
        connect(b, &QPushButton::clicked, this, [this, index] { cmdButton_Click(index); });
        cmdButton_[static_cast<size_t>(index)] = b;
    }

    using platform::StatusPanel;
    StatusBar1_ = new platform::Statusleiste({{0}, {0}, {0, StatusPanel::Dehnen}, {0}}, this);
    StatusBar1_->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1_->setSizeGripEnabled(false);

    Form_Load();
}

formSystemauswertung::~formSystemauswertung() { tempDateienLoeschen(); }

QLabel* formSystemauswertung::Panel(int index) const { return StatusBar1_->Panel(index); }

// ====================================================================== life cycle

void formSystemauswertung::Form_Load()
{
    SetXPIcon(this, QStringLiteral("A00"));
    setWindowTitle(Get_Caption(QStringLiteral("System-Auswertung"), true));
    Form_Paint();
    int hoehe = FensterHoehe - 60;
    const int oben = FensterTop + 60;
    int links = (FensterBreite - kBreite) / 2;
    if (hauptfenster::Grid1_Sichtbar() && RechtsLeft + kBreite <= FensterBreite)
        links = RechtsLeft;
    if (FensterHoehe <= 0)
        hoehe = kHoehe;
    platform::FensterAufFlaeche(this, QRect(px(std::max(0, links)), pxH(oben), px(kBreite), pxH(hoehe)));
    sevProgressBar1_->setValue(0);
    sevProgressBar1_->hide();
    Zahlenmatrix_erstellen();
    Grid_einrichten();
    cmdButton_[2]->setEnabled(true);
}

void formSystemauswertung::Form_Paint()
{
    const FarbSchema& s = farbSchema(Farbschema);
    const QPalette p = FensterHintergrund(this, Farbschema);
    cmdZahl_->setPalette(p);
    picButtons_->setPalette(p);
    // Unmarked numbers in the scheme's colours 1 and 2, marked ones red.
    cmdZahl_->kaestchen().setFarben(0, {bgrFarbe(s.hell), Qt::black, bgrFarbe(s.dunkel)});
    cmdZahl_->kaestchen().setFarben(1, {bgrFarbe(0x0000FF), Qt::white, bgrFarbe(0x8080FF)});
    cmdZahl_->update();
    sevGrid1_->setColors(bgrFarbe(s.hell), bgrFarbe(s.dunkel), Qt::black, bgrFarbe(s.akzent), Qt::white);
}

void formSystemauswertung::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    if (isMinimized())
        return;
    Set_MinFormSize(this, 9600, 7200);
    const int statusPx = StatusBar1_->sizeHint().height();
    StatusBar1_->setGeometry(0, height() - statusPx, width(), statusPx);
    const int innenBreite = tw(width());
    const int innenHoehe = twH(height());
    picButtons_->setGeometry(px(innenBreite - kKnopfleisteBreite),
                             pxH(innenHoehe - kKnopfleisteHoehe) - statusPx, px(kKnopfleisteBreite),
                             pxH(kKnopfleisteHoehe));
    cmdZahl_->setGeometry(px(60), pxH(60), px(kMatrixBreite), pxH(kMatrixHoehe));
    sevGrid1_->setGeometry(px(kMatrixBreite + 120), pxH(60), std::max(0, px(innenBreite - (kMatrixBreite + 180))),
                           pxH(kMatrixHoehe));
    sevGrid1_->refresh();
    Grid_einrichten();
}

void formSystemauswertung::closeEvent(QCloseEvent* event)
{
    tempDateienLoeschen();
    sevGrid1_->clear();
    QDialog::closeEvent(event);
}

void formSystemauswertung::done(int r)
{
    tempDateienLoeschen();
    QDialog::done(r);
}

void formSystemauswertung::tempDateienLoeschen()
{
    for (const QString& f : std::as_const(tempDateien_))
        QFile::remove(f);
    tempDateien_.clear();
}

// ====================================================================== number board

void formSystemauswertung::Zahlenmatrix_erstellen()
{
    // Ten rows of seven, 1 to 7 in the top row; boxes of 390 twips every 420 twips.
    std::vector<QPoint> zellen;
    for (const brett::Platz& p : brett::plaetze(brett::Anordnung::Zeilenweise))
        zellen.push_back({p.spalte, p.reihe});
    cmdZahl_->kaestchen().setPlaetze(platform::Kaestchen::raster(zellen, {0, 0}, {420, 420}, {390, 390}));
    QFont schrift(QStringLiteral("Arial"));
    schrift.setPointSizeF(11.25);
    schrift.setBold(true);
    cmdZahl_->kaestchen().setSchrift(schrift);
    for (int n = 1; n <= 70; ++n)
        cmdZahl_->setText(n - 1, QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')));
    Form_Paint();
}

void formSystemauswertung::setMarkiert(int n, bool an)
{
    if (n >= 1 && n <= 70)
        cmdZahl_->setZustand(n - 1, an ? 1 : 0);
}

void formSystemauswertung::AuswahlAnzeigen(int anzahl)
{
    Panel(3)->setText(Auswahlzahlen);
    panelMitBreite(4, QString::number(anzahl) + QStringLiteral(" Zahl(en) gewählt"));
}

void formSystemauswertung::panelMitBreite(int index, const QString& text)
{
    StatusBar1_->panelText(index, text, 100);
}

void formSystemauswertung::Zahl_Click()
{
    QStringList zahlen;
    for (int n = 1; n <= 70; ++n)
        if (cmdZahl_->an(n - 1))
            zahlen << QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
    Auswahlzahlen = zahlen.join(QLatin1Char(' '));
    AuswahlAnzeigen(static_cast<int>(zahlen.size()));
    cmdButton_[2]->setEnabled(zahlen.size() >= 10);
}

// ====================================================================== buttons

void formSystemauswertung::cmdButton_Click(int index)
{
    sevProgressBar1_->move(cmdButton_[static_cast<size_t>(index)]->x(), sevProgressBar1_->y());
    switch (index) {
    case 0: close(); break;
    case 1: Webreport_erstellen(); break;
    case 2: System_auswerten(); break;
    case 3: System_oeffnen(); break;
    case 4: Anzeige_loeschen(); break;
    case 5: Ziehung_laden(); break;
    default: break;
    }
}

void formSystemauswertung::Ziehung_laden()
{
    const QString t = hauptfenster::Get_LAST_RECORD(true);
    const qsizetype klammer = t.lastIndexOf(QLatin1Char(')'));
    Auswahlzahlen = klammer < 0 ? QString() : t.mid(klammer + 1).trimmed();
    for (int n = 1; n <= 70; ++n)
        setMarkiert(n, false);
    const QStringList zahlen = Auswahlzahlen.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString& z : zahlen)
        setMarkiert(z.toInt(), true);
    AuswahlAnzeigen(static_cast<int>(zahlen.size()));
    cmdButton_[2]->setEnabled(true);
}

void formSystemauswertung::Anzeige_loeschen()
{
    for (int n = 1; n <= 70; ++n)
        setMarkiert(n, false);
    Auswahlzahlen.clear();
    Panel(3)->clear();
    panelMitBreite(4, QStringLiteral("0 Zahl(en) gewählt"));
    sevGrid1_->clear();
    cmdButton_[2]->setEnabled(false);
}

void formSystemauswertung::System_oeffnen()
{
    SystemDatei.clear();
    AnzahlReihen = 0;
    QString start = ReadINI(kAbschnitt, QStringLiteral("LASTDIR"), QString(), IniDatei);
    if (start.isEmpty())
        start = platform::inProgramFolder(QStringLiteral("Tipps"));
    int index = ValInt16(ReadINI(kAbschnitt, QStringLiteral("LASTINDEX"), QString(), IniDatei));
    if (index == 0)
        index = 1;

    platform::FileDialogRequest r;
    r.title = QStringLiteral("Tipp- /o. System-Datei laden");
    r.filter = kFilter;
    r.filterIndex = index;
    r.initialFolder = start;
    const std::optional<platform::FileDialogAnswer> a = platform::showFileDialog(r);
    SystemDatei = a ? a->path : QString();
    // The folder the dialog ends in: the chosen file's, or after a cancel the start folder.
    const QString ordner = a ? QFileInfo(a->path).absolutePath() : start;
    platform::WritePrivateProfileString(kAbschnitt, QStringLiteral("LASTDIR"), ordner, IniDatei);
    platform::WritePrivateProfileString(kAbschnitt, QStringLiteral("LASTINDEX"),
                                        QString::number(platform::lastFilterIndex()), IniDatei);

    if (!SystemDatei.isEmpty()) {
        if (SystemDatei.endsWith(QLatin1String(".KENO"), Qt::CaseSensitive))
            AnzahlReihen = QFileInfo(SystemDatei).size() / TippSatz::Size;
        else if (Textdatei_konvertieren(SystemDatei))
            AnzahlReihen = QFileInfo(SystemDatei).size() / TippSatz::Size;
    }
    QString d = SystemDatei.isEmpty() ? kKeinTipp : QFileInfo(SystemDatei).fileName();
    d.remove(QStringLiteral(".tmp"));
    panelMitBreite(1, d);
    Panel(1)->setToolTip(QDir::toNativeSeparators(SystemDatei));
    panelMitBreite(2, AnzahlReihen == 1 ? QStringLiteral("1 Reihe") : formatAnzahl(AnzahlReihen) + QStringLiteral(" Reihen"));
    Panel(3)->setText(QStringLiteral("Tippdatei < ") + d + QStringLiteral(" > wurde geladen."));
    sevGrid1_->setCaption(QStringLiteral("Treffer-Auswertung nach Keno-Typen für die Datei:  ...") + d);
}

bool formSystemauswertung::Textdatei_konvertieren(const QString& pfad)
{
    TempDatei = pfad + QStringLiteral(".tmp");
    Panel(3)->setText(QStringLiteral("Konvertierung läuft, bitte warten..."));
    Ergebnis e;
    {
        platform::LangerBefehlTeile teile;
        teile.fenster = this;
        teile.panel = Panel(3);
        teile.sperren = {cmdZahl_, picButtons_};
        teile.sanduhr = true;
        platform::LangerBefehl lauf(teile);
        e = statistik::Textdatei_konvertieren(pfad, TempDatei, lauf.progress());
    }
    if (!e) {
        Panel(3)->setText(QStringLiteral("während der Konvertierung trat ein Fehler auf"));
        if (e.istFehler())
            ShowMsgBox(QStringLiteral("während der Konvertierung trat ein Fehler auf") + QStringLiteral("\r\n\r\n") + e.grund,
                       vbOKOnly + vbExclamation, QStringLiteral("Konvertierung"));
        return false;
    }
    if (!tempDateien_.contains(TempDatei))
        tempDateien_ << TempDatei;
    Panel(3)->setText(QStringLiteral("Konvertierung abgeschlossen"));
    SystemDatei = TempDatei;
    return true;
}

void formSystemauswertung::System_auswerten()
{
    if (SystemDatei.isEmpty()) {
        ShowMsgBox(QStringLiteral("Sie haben noch kein System geöffnet"), vbOKOnly + vbInformation, QStringLiteral("Fehler"));
        return;
    }
    ErgebnisMit<SystemTreffer> e;
    {
        platform::LangerBefehlTeile teile;
        teile.fenster = this;
        teile.balken = sevProgressBar1_;
        teile.panel = Panel(3);
        teile.sperren = {cmdZahl_, picButtons_};
        platform::LangerBefehl lauf(teile);
        if (AnzahlReihen > 0)
            lauf(1, AnzahlReihen);
        e = statistik::System_auswerten(SystemDatei, AnzahlReihen, GezogenAus(Auswahlzahlen), lauf.progress());
    }
    sevProgressBar1_->setValue(0);
    if (e.istAbgebrochen()) {
        Panel(3)->clear();
        return;
    }
    if (e.istFehler()) {
        Panel(3)->clear();
        ShowMsgBox(e.grund, vbOKOnly + vbExclamation, QStringLiteral("Fehler"));
        return;
    }
    Panel(3)->setText(QStringLiteral("alle ") + FormatDeutsch(AnzahlReihen, kFormatLeerBeiNull)
                      + QStringLiteral(" Tippreihen wurden geprüft."));
    Treffer_anzeigen(*e);
}

// ====================================================================== table

void formSystemauswertung::Spalten_anlegen()
{
    const int w = (tw(sevGrid1_->width()) - 2100) / 11;
    using platform::GridAlign;
    sevGrid1_->clear();
    sevGrid1_->beginUpdate();
    sevGrid1_->addColumn(QStringLiteral("typ"), QStringLiteral("Keno"), 690);
    sevGrid1_->addColumn(QStringLiteral("tAnz"), QStringLiteral("Tipp-Anzahl"), 1200, GridAlign::Right, GridAlign::Right);
    for (int h = 0; h <= 10; ++h)
        sevGrid1_->addColumn(QStringLiteral("t%1").arg(h), QStringLiteral("%1 Trf.").arg(h), w, GridAlign::Right,
                             GridAlign::Right);
    sevGrid1_->endUpdate();
    // The type labels whole in the grid's font; what the type column needs beyond its width
    // the hit columns give up.
    for (int typ = 2; typ <= 10; ++typ)
        sevGrid1_->widenColumnToText(1, typText(typ));
    if (const int mehr = sevGrid1_->columnWidth(1) - 690; mehr > 0)
        for (int h = 0; h <= 10; ++h)
            sevGrid1_->setColumnWidth(3 + h, w - (mehr + 10) / 11);
    sevGrid1_->show();
    sevGrid1_->refresh();
}

void formSystemauswertung::Grid_einrichten()
{
    Spalten_anlegen();
    for (int typ = 2; typ <= 10; ++typ)
        sevGrid1_->addRow({typText(typ)});
}

void formSystemauswertung::Treffer_anzeigen(const SystemTreffer& t)
{
    Spalten_anlegen();
    for (int typ = 2; typ <= 10; ++typ) {
        const qint64 anzahl = t.tippsJeTyp[static_cast<size_t>(typ)];
        if (anzahl <= 0)
            continue;
        QStringList zellen{typText(typ), FormatDeutsch(anzahl, kFormatLeerBeiNull)};
        for (int h = 0; h <= 10; ++h) {
            const qint64 n = t.treffer[static_cast<size_t>(typ)][static_cast<size_t>(h)];
            zellen << (n == 0 ? QStringLiteral("--") : FormatDeutsch(n, kFormatLeerBeiNull));
        }
        sevGrid1_->addRow(zellen);
    }
    sevProgressBar1_->setValue(0);
    Panel(3)->setText(QStringLiteral("die Trefferauswertung ist fertig."));
    Summenzeile_fill(t);
    platform::ordnerAnlegen(platform::inProgramFolder(QStringLiteral("Report")));
}

void formSystemauswertung::Summenzeile_fill(const SystemTreffer& t)
{
    sevGrid1_->setFooterText(QStringLiteral("typ"), QStringLiteral("ges."));
    qint64 zeilen = 0;
    for (int typ = 2; typ <= 10; ++typ)
        zeilen += t.tippsJeTyp[static_cast<size_t>(typ)];
    sevGrid1_->setFooterText(QStringLiteral("tAnz"), FormatDeutsch(zeilen, kFormatLeerBeiNull));
    for (int h = 0; h <= 10; ++h) {
        qint64 summe = 0;
        for (int typ = 2; typ <= 10; ++typ)
            summe += t.treffer[static_cast<size_t>(typ)][static_cast<size_t>(h)];
        sevGrid1_->setFooterText(QStringLiteral("t%1").arg(h), FormatDeutsch(summe, kFormatLeerBeiNull));
    }
}

void formSystemauswertung::Webreport_erstellen()
{
    Sanduhr(true);
    const QString ordner = platform::inProgramFolder(QStringLiteral("Report"));
    const QString datei = platform::resolvePath(ordner, QStringLiteral("Report.htm"));
    const QString ordnerFehler = platform::ordnerAnlegen(ordner);
    sevGrid1_->setReportTitle(platform::executableBaseName());
    sevGrid1_->setReportSubtitle(sevGrid1_->caption());
    const Ergebnis e = ordnerFehler.isEmpty() ? sevGrid1_->exportHtml(datei) : Ergebnis::fehler(ordnerFehler);
    Sanduhr(false);
    if (e) {
        OeffnenFehlerZeigen(DateiOeffnen(datei, QStringLiteral("Der Webreport")));
    } else if (e.istFehler()) {
        ShowMsgBox(platform::mitUrsache(QStringLiteral("Der Webreport ") + QDir::toNativeSeparators(datei)
                                            + QStringLiteral(" konnte nicht erstellt werden."),
                                        e.grund),
                   vbOKOnly + vbExclamation, QStringLiteral("Webreport"));
    }
}
