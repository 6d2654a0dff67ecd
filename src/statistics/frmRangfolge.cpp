#include "statistics/frmRangfolge.h"

#include "core/basINI.h"
#include "core/globals.h"
#include "core/hauptfenster_ui.h"
#include "core/modSevMsgbox.h"
#include "core/modSubroutinen.h"
#include "core/modSubroutinen_ui.h"
#include "platform/fensterplatz_ui.h"
#include "platform/appdirs.h"
#include "platform/chart_ui.h"
#include "platform/eingabefeld_ui.h"
#include "platform/farben_ui.h"
#include "platform/msgbox.h"
#include "platform/profile.h"
#include "platform/statusleiste_ui.h"
#include "platform/tooltip.h"
#include "platform/twips_ui.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>

namespace {


constexpr int kBildHoehe = 1000;   // the bottom bar, twips

} // namespace

frmRangfolge::frmRangfolge(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmRangfolge"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setWindowFlag(Qt::WindowMinimizeButtonHint, true);
    aufbauen();

    setWindowTitle(Get_Caption(QStringLiteral("Zahlen-Rangfolge"), true));
    FensterHintergrund(this, Farbschema);
    platform::FensterAufFlaeche(this, QRect(platform::twipsToPixelsX(FensterLeft, this), platform::twipsToPixelsY(FensterTop, this), platform::twipsToPixelsX(FensterBreite, this),
                                  platform::twipsToPixelsY(FensterHoehe, this)));

    for (int i = 1; i <= 70; ++i) {
        cmbVon_->addItem(QString::number(i));
        cmbBis_->addItem(QString::number(i));
    }
    cmbVon_->setCurrentText(QStringLiteral("1"));
    cmbBis_->setCurrentText(QStringLiteral("70"));

    // The stored weights; anything but five whole numbers 0..20 reads as the default.
    const QString text = ReadINI(QStringLiteral("Programm"), QStringLiteral("Rangfolge"), gewichte_, IniDatei, 2048);
    const statistik::Gewichte g = statistik::Gewichte_lesen(text);
    gewichte_ = statistik::Gewichte_Text(g);
    for (int i = 0; i < 5; ++i) {
        QSignalBlocker sperre(cmbProzent_[static_cast<size_t>(i)]);
        cmbProzent_[static_cast<size_t>(i)]->setCurrentIndex(g[static_cast<size_t>(i)]);
    }
    lblSumme1_->setText(QStringLiteral("%1%").arg(statistik::Gewichte_Summe(g) * 5));
}

frmRangfolge::~frmRangfolge() { Sanduhr(false); }

QPushButton* frmRangfolge::cmdButton(int i) const { return i >= 0 && i <= 4 ? cmdButton_[static_cast<size_t>(i)] : nullptr; }

QComboBox* frmRangfolge::cmbProzent(int i) const { return i >= 0 && i <= 4 ? cmbProzent_[static_cast<size_t>(i)] : nullptr; }

void frmRangfolge::aufbauen()
{
    Graph1_ = new platform::Diagramm(this);
    Graph1_->setObjectName(QStringLiteral("Graph1"));
    Graph1_->setHintergrund(palette().color(QPalette::Button));

    Picture1_ = new QWidget(this);
    Picture1_->setObjectName(QStringLiteral("Picture1"));
    Picture1_->setAutoFillBackground(true);
    sevFrame1_ = new QGroupBox(QStringLiteral("Rang von-bis"), Picture1_);
    sevFrame1_->setObjectName(QStringLiteral("sevFrame1"));
    sevFrame1_->setGeometry(platform::twipsToPixelsX(60, this), platform::twipsToPixelsY(60, this), platform::twipsToPixelsX(2040, this), platform::twipsToPixelsY(900, this));
    cmbVon_ = new QComboBox(sevFrame1_);
    cmbVon_->setObjectName(QStringLiteral("cmbVon"));
    cmbBis_ = new QComboBox(sevFrame1_);
    cmbBis_->setObjectName(QStringLiteral("cmbBis"));
    cmbVon_->setToolTip(QStringLiteral("Von diesem Rang ab anzeigen"));
    cmbBis_->setToolTip(QStringLiteral("Bis zu diesem Rang anzeigen"));
    for (QComboBox* c : {cmbVon_, cmbBis_}) {
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        InstallKeyAsciiFilter(c->lineEdit(), 0, 9, 8, 8);
        platform::TextBeimBetretenWaehlen(c->lineEdit());
        c->installEventFilter(this);
        c->lineEdit()->installEventFilter(this);
    }
    cmbVon_->setGeometry(platform::twipsToPixelsX(90, this), platform::twipsToPixelsY(360, this), platform::twipsToPixelsX(900, this), platform::twipsToPixelsY(375, this));
    cmbBis_->setGeometry(platform::twipsToPixelsX(1050, this), platform::twipsToPixelsY(360, this), platform::twipsToPixelsX(900, this), platform::twipsToPixelsY(375, this));

    struct Knopf {
        const char* text;
        const char* tipTitel;
        const char* tipText;
    };
    const Knopf knoepfe[5] = {
        {"Schli&eßen", "Schließen", "des Fensters Rangfolge"},
        {"&Berechnen", "Berechnen", "der Rangfolge starten"},
        {"&Speichern", "Speichern", "speichern der Grafik als Bitmap"},
        {"&Parameter", "Parameter", "anzeigen u. ändern der für die Berechnung verfügbaren Werte"},
        {"als Zahlenaus&wahl verwenden", "als Zahlenauswahl verwenden",
         "öffnet die Zahlenauswahl mit Voreinstellung der errechneten Zahlen"},
    };
    for (int i = 0; i < 5; ++i) {
        auto* b = new QPushButton(QString::fromUtf8(knoepfe[i].text), Picture1_);
        b->setObjectName(QStringLiteral("cmdButton(%1)").arg(i));
        b->setAutoDefault(false);
        b->setToolTip(platform::ToolTipText(QString::fromUtf8(knoepfe[i].tipTitel), QString::fromUtf8(knoepfe[i].tipText)));
        connect(b, &QPushButton::clicked, this, [this, i] { cmdButton_Click(i); });
        cmdButton_[static_cast<size_t>(i)] = b;
    }
    cmdButton_[3]->setGeometry(platform::twipsToPixelsX(2160, this), platform::twipsToPixelsY(120, this), platform::twipsToPixelsX(1320, this), platform::twipsToPixelsY(375, this));
    cmdButton_[4]->setGeometry(platform::twipsToPixelsX(2160, this), platform::twipsToPixelsY(555, this),
                             std::max(platform::twipsToPixelsX(2400, this), cmdButton_[4]->sizeHint().width()), platform::twipsToPixelsY(375, this));
    cmdButton_[2]->setEnabled(false);
    cmdButton_[4]->setEnabled(false);

    sevProgressBar1_ = new QProgressBar(Picture1_);
    sevProgressBar1_->setObjectName(QStringLiteral("sevProgressBar1"));
    sevProgressBar1_->setTextVisible(false);
    sevProgressBar1_->hide();

    using platform::StatusPanel;
    StatusBar1_ = new platform::Statusleiste({{600}, {600}, {0, StatusPanel::Dehnen}}, this);
    StatusBar1_->setObjectName(QStringLiteral("StatusBar1"));

    // The weights panel, hidden until "&Parameter".
    auto* parameterRahmen = new QFrame(this);
    parameterRahmen->setFrameStyle(QFrame::Panel | QFrame::Raised);
    parameterRahmen->setLineWidth(2);
    picParameter_ = parameterRahmen;
    picParameter_->setObjectName(QStringLiteral("picParameter"));
    picParameter_->setAutoFillBackground(true);
    picParameter_->resize(platform::twipsToPixelsX(6600, this), platform::twipsToPixelsY(3600, this));
    auto* rahmen = new QGroupBox(QStringLiteral("Prozentualer Anteil der zugrunde liegenden Werte"), picParameter_);
    rahmen->setObjectName(QStringLiteral("sevFrame2"));
    rahmen->setGeometry(platform::twipsToPixelsX(120, this), platform::twipsToPixelsY(120, this), platform::twipsToPixelsX(6360, this), platform::twipsToPixelsY(2700, this));
    const char* texte[5] = {"Ziehungshäufigkeit der Zahlen______", "Ziehungshäufigkeit der Zeilen______",
                            "Ziehungshäufigkeit der Spalten_____", "Ziehungshäufigkeit der Dekaden_____",
                            "Ziehungshäufigkeit der Endziffern__"};
    QFont courier(QStringLiteral("Courier New"));
    courier.setStyleHint(QFont::Monospace);
    for (int i = 0; i < 5; ++i) {
        auto* l = new QLabel(QString::fromUtf8(texte[i]), rahmen);
        l->setObjectName(QStringLiteral("lblParameter(%1)").arg(i));
        l->setFont(courier);
        l->setGeometry(platform::twipsToPixelsX(180, this), platform::twipsToPixelsY(360 + i * 420, this), platform::twipsToPixelsX(4500, this), platform::twipsToPixelsY(375, this));
        auto* c = new QComboBox(rahmen);
        c->setObjectName(QStringLiteral("cmbProzent(%1)").arg(i));
        for (int j = 0; j <= 20; ++j)
            c->addItem(QStringLiteral("%1%").arg(j * 5));
        c->setCurrentIndex(4);
        c->setGeometry(platform::twipsToPixelsX(4800, this), platform::twipsToPixelsY(330 + i * 420, this), platform::twipsToPixelsX(1200, this), platform::twipsToPixelsY(375, this));
        connect(c, &QComboBox::activated, this, [this] { Gewichte_setzen(); });
        c->installEventFilter(this);   // no typed character picks a percentage
        cmbProzent_[static_cast<size_t>(i)] = c;
    }
    auto* summe0 = new QLabel(QStringLiteral("Summe:"), picParameter_);
    summe0->setObjectName(QStringLiteral("lblSumme(0)"));
    summe0->setGeometry(platform::twipsToPixelsX(3840, this), platform::twipsToPixelsY(2880, this), platform::twipsToPixelsX(900, this), platform::twipsToPixelsY(300, this));
    lblSumme1_ = new QLabel(QStringLiteral("100%"), picParameter_);
    lblSumme1_->setObjectName(QStringLiteral("lblSumme(1)"));
    lblSumme1_->setGeometry(platform::twipsToPixelsX(4920, this), platform::twipsToPixelsY(2880, this), platform::twipsToPixelsX(900, this), platform::twipsToPixelsY(300, this));
    lblInfo_ = new QLabel(QStringLiteral("solange die Summe der Prozentsätze ungleich 100% ist bleibt der OK-Schalter inaktiv"),
                          picParameter_);
    lblInfo_->setObjectName(QStringLiteral("lblInfo"));
    lblInfo_->setWordWrap(true);
    lblInfo_->setGeometry(platform::twipsToPixelsX(120, this), platform::twipsToPixelsY(2880, this), platform::twipsToPixelsX(3600, this), platform::twipsToPixelsY(660, this));
    lblInfo_->hide();
    cmdOK_ = new QPushButton(QStringLiteral("&OK"), picParameter_);
    cmdOK_->setObjectName(QStringLiteral("cmdOK"));
    cmdOK_->setAutoDefault(false);
    cmdOK_->setToolTip(platform::ToolTipText(QStringLiteral("OK"), QStringLiteral("bestätigt die Eingaben")));
    cmdOK_->setGeometry(platform::twipsToPixelsX(5760, this), platform::twipsToPixelsY(3180, this), platform::twipsToPixelsX(720, this), platform::twipsToPixelsY(345, this));
    connect(cmdOK_, &QPushButton::clicked, this, [this] {
        picParameter_->hide();
        Picture1_->setEnabled(true);
    });
    picParameter_->hide();
}

void frmRangfolge::Fortschritt(qint64 wert, qint64 maximum)
{
    const qint64 m = std::max<qint64>(1, maximum);
    const int prozent = static_cast<int>(std::min<qint64>(100, std::max<qint64>(0, wert) * 100 / m));
    const auto [voll, hell] = statistik::Fortschritt_Farben(prozent);
    sevProgressBar1_->setStyleSheet(QStringLiteral("QProgressBar::chunk { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
                                            "stop:0 %1, stop:1 %2); }")
                                 .arg(bgrFarbe(hell).name(), bgrFarbe(voll).name()));
    sevProgressBar1_->setRange(0, 1000);
    sevProgressBar1_->setValue(static_cast<int>(std::min<qint64>(1000, std::max<qint64>(0, wert) * 1000 / m)));
    sevProgressBar1_->setVisible(wert > 0);
}

void frmRangfolge::Gewichte_setzen()
{
    statistik::Gewichte g{};
    for (int i = 0; i < 5; ++i)
        g[static_cast<size_t>(i)] = cmbProzent_[static_cast<size_t>(i)]->currentIndex();
    const int summe = statistik::Gewichte_Summe(g);
    gewichte_ = statistik::Gewichte_Text(g);
    lblSumme1_->setText(QStringLiteral("%1%").arg(summe * 5));
    if (summe == 20)
        platform::WritePrivateProfileString(QStringLiteral("Programm"), QStringLiteral("Rangfolge"), gewichte_, IniDatei);
    lblInfo_->setVisible(summe != 20);
    cmdOK_->setEnabled(summe == 20);
}

void frmRangfolge::Grenze_pruefen(QComboBox* box)
{
    if (!pruefeGrenzen_)
        return;
    const qint64 v = Val(box->currentText());
    const bool von = box == cmbVon_;
    if (von ? (v >= 1 && v <= 69) : (v >= 2 && v <= 70))
        return;
    pruefeGrenzen_ = false;
    ShowPlainMsgBox(von ? QStringLiteral("Der Von-Wert muss zwischen 1 und 69 liegen")
                        : QStringLiteral("Der Bis-Wert muss zwischen 2 und 70 liegen"),
                    vbInformation, QStringLiteral("Eingabefehler"));
    box->setCurrentText(von ? QStringLiteral("1") : QStringLiteral("70"));
    pruefeGrenzen_ = true;
}

bool frmRangfolge::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        // The percentages come from the list only: a typed character would pick the item it
        // begins (type-to-search) and rebuild the weights. Keys without a character (the
        // arrows, F4) still move through the list as a choice from it.
        const QString zeichen = static_cast<QKeyEvent*>(event)->text();
        if (!zeichen.isEmpty() && zeichen.at(0).isPrint())
            for (QComboBox* c : cmbProzent_)
                if (watched == c)
                    return true;
    }
    if (event->type() == QEvent::FocusOut) {
        for (QComboBox* c : {cmbVon_, cmbBis_})
            if (watched == c || watched == c->lineEdit()) {
                // The line edit and the box both lose the focus: one check. Opening the box's
                // own list (or the field's context menu) is no leaving of it; its value is
                // checked once the focus goes elsewhere.
                const bool eigeneListe = static_cast<QFocusEvent*>(event)->reason() == Qt::PopupFocusReason
                                         || c->view()->isVisible();
                if (!eigeneListe && !c->hasFocus() && !c->lineEdit()->hasFocus())
                    Grenze_pruefen(c);
            }
    }
    return QDialog::eventFilter(watched, event);
}

void frmRangfolge::VonBis_pruefen()
{
    if (Val(cmbVon_->currentText()) > Val(cmbBis_->currentText())) {
        ShowMsgBox(QStringLiteral("Der Von-Wert muss kleiner sein als der Bis-Wert.\r\nDie Werte werden zurückgesetzt."),
                   vbInformation, QStringLiteral("Eingabefehler"));
        cmbVon_->setCurrentText(QStringLiteral("1"));
        cmbBis_->setCurrentText(QStringLiteral("70"));
    }
}

void frmRangfolge::Rangfolge_berechnen()
{
    StatusBar1_->panelText(3, QStringLiteral("Berechnung der Zahlen-Rangfolge läuft..."));
    const std::vector<ZiehungsSatz> ziehungen = statistik::Ziehungen_lesen();
    const qint64 n = static_cast<qint64>(ziehungen.size());
    rangfolge_ = statistik::Rangfolge_berechnen(ziehungen, statistik::Gewichte_lesen(gewichte_));
    statistik::Rangfolge_uebernehmen(rangfolge_, ziehungen);
    Fortschritt(n + 280, n + 281);
    StatusBar1_->panelText(3, QStringLiteral("Sortierung der Zahlen-Rangfolge läuft..."));
    Fortschritt(0, 1);
    StatusBar1_->panelText(3, statistik::Rangfolge_Status(static_cast<int>(n)));
}

void frmRangfolge::Graph_fill(int labelSchritt, int von, int bis)
{
    Graph1_->beginUpdate();
    Graph1_->clearPoints();
    Graph1_->setArt(platform::Diagramm::Art::Balken);
    Graph1_->setPoints(statistik::Rangfolge_Punkte(rangfolge_, von, bis, labelSchritt));
    Graph1_->setTitel(statistik::Rangfolge_Titel(AnzahlZiehungen));
    Graph1_->setTitelSchrift(9, true);
    Graph1_->setFusszeile(QStringLiteral("Stand: ") + LetzteZiehungDatum);
    Graph1_->setFusszeilenSchrift(9, false);
    Graph1_->endUpdate();
    Graph1_->setTag(statistik::Rangfolge_Dateiname(AnzahlZiehungen));
    cmdButton_[4]->setEnabled(true);
    cmdButton_[2]->setEnabled(true);
}

void frmRangfolge::Graph_speichern()
{
    cmdButton_[2]->setEnabled(false);
    const QString ordner = platform::inProgramFolder(QStringLiteral("Grafiken"));
    QDir().mkpath(ordner);
    const QString pfad = ordner + QLatin1Char('/') + Graph1_->tag();
    if (Graph1_->Save(pfad)) {
        StatusBar1_->panelText(3, QStringLiteral("Speicherort: ") + QDir::toNativeSeparators(pfad));
        return;
    }
    ShowMsgBox(QStringLiteral("Das Diagramm konnte nicht gespeichert werden!"), vbCritical, QStringLiteral("Diagramm speichern"));
    cmdButton_[2]->setEnabled(true);
}

void frmRangfolge::Zahlenauswahl_uebergeben()
{
    // the numbers of the bars shown, in rank order
    std::vector<int> zahlen;
    for (const platform::DiagrammPunkt& p : Graph1_->points())
        zahlen.push_back(p.punktText.toInt());
    hauptfenster::Zahlenauswahl_Zeigen(zahlen);
}

void frmRangfolge::cmdButton_Click(int i)
{
    Sanduhr(true);
    switch (i) {
    case 0:
        close();
        break;
    case 1:
        VonBis_pruefen();
        Rangfolge_berechnen();
        Graph_fill(5, static_cast<int>(Val(cmbVon_->currentText())), static_cast<int>(Val(cmbBis_->currentText())));
        break;
    case 2:
        Graph_speichern();
        break;
    case 3:
        picParameter_->show();
        picParameter_->raise();
        Picture1_->setEnabled(false);
        break;
    case 4:
        Zahlenauswahl_uebergeben();
        accept();
        break;
    default:
        break;
    }
    Sanduhr(false);
}

void frmRangfolge::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    if (isMinimized())
        return;
    Set_MinFormSize(this, 9600, 7200);
    const int sbH = StatusBar1_->sizeHint().height();
    StatusBar1_->setGeometry(0, height() - sbH, width(), sbH);
    const int bildH = platform::twipsToPixelsY(kBildHoehe, this);
    Picture1_->setGeometry(0, height() - sbH - bildH, width(), bildH);
    const int w = platform::tw(width());
    cmdButton_[0]->setGeometry(platform::twipsToPixelsX(w - 1860, this), platform::twipsToPixelsY(120, this), platform::twipsToPixelsX(1500, this), platform::twipsToPixelsY(375, this));
    cmdButton_[1]->setGeometry(platform::twipsToPixelsX(w - 3420, this), platform::twipsToPixelsY(120, this), platform::twipsToPixelsX(1500, this), platform::twipsToPixelsY(375, this));
    cmdButton_[2]->setGeometry(platform::twipsToPixelsX(w - 4980, this), platform::twipsToPixelsY(120, this), platform::twipsToPixelsX(1500, this), platform::twipsToPixelsY(375, this));
    // below the three right-hand buttons, clear of the hand-over button
    const int fortschrittLinks = std::max(platform::twipsToPixelsX(w - 4980, this), cmdButton_[4]->geometry().right() + platform::twipsToPixelsX(60, this));
    sevProgressBar1_->setGeometry(fortschrittLinks, platform::twipsToPixelsY(600, this), std::max(0, platform::twipsToPixelsX(w - 360, this) - fortschrittLinks), platform::twipsToPixelsY(255, this));
    Graph1_->setGeometry(platform::twipsToPixelsX(120, this), platform::twipsToPixelsY(120, this), width() - platform::twipsToPixelsX(240, this), Picture1_->y() - platform::twipsToPixelsY(180, this));
    picParameter_->move((width() - picParameter_->width()) / 2, (height() - picParameter_->height()) / 3);
    for (QWidget* w2 : {static_cast<QWidget*>(Picture1_), static_cast<QWidget*>(sevFrame1_), picParameter_}) {
        QPalette p = w2->palette();
        p.setColor(QPalette::Window, FensterFarbe(Farbschema));
        w2->setPalette(p);
    }
}
