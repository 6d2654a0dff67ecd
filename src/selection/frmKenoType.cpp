#include "selection/frmKenoType.h"

#include "core/basINI.h"
#include "core/formate.h"
#include "core/globals.h"
#include "core/hauptfenster_ui.h"
#include "core/modDateien.h"
#include "core/modLAND.h"
#include "core/modOptionen.h"
#include "core/modSevMsgbox.h"
#include "core/modSubroutinen.h"
#include "core/modSubroutinen_ui.h"
#include "core/modTippSchreiber.h"
#include "core/modTippText.h"
#include "core/records.h"
#include "core/zahlenbrett.h"
#include "platform/fensterplatz_ui.h"
#include "platform/eingabefeld_ui.h"
#include "platform/farben_ui.h"
#include "platform/profile.h"
#include "platform/langerbefehl_ui.h"
#include "platform/statusleiste_ui.h"
#include "platform/tooltip.h"
#include "platform/twips_ui.h"
#include "selection/frmZahlenauswahl.h"
#include "selection/modSysteme.h"
#include "selection/modZahlenauswahl.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <span>

using namespace auswahl;

namespace {

int wertVon(const QCheckBox* b)
{
    switch (b->checkState()) {
    case Qt::Checked: return 1;
    case Qt::PartiallyChecked: return 2;
    default: return 0;
    }
}

void setWert(QCheckBox* b, int v)
{
    b->setTristate(v == 2);
    b->setCheckState(v == 1 ? Qt::Checked : v == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
}

// The window's list of chosen numbers ([0] unused): the numbers of roh in their order, repeats
// and values outside 1..70 left out, so that no position beyond the list is ever read.
std::vector<int> positionsliste(std::span<const int> roh)
{
    std::vector<int> liste{0};
    bool drin[71] = {};
    for (int n : roh)
        if (n >= 1 && n <= 70 && !drin[n]) {
            drin[n] = true;
            liste.push_back(n);
        }
    return liste;
}

// The chosen numbers as the window uses them: the list of the hand-over text (the main
// window's Tag) when there is one, else the chosen flags ascending.
std::vector<int> wahlliste()
{
    std::vector<int> roh;
    const QString tag = hauptfenster::Tag();
    if (!tag.trimmed().isEmpty()) {
        for (const QString& t : tag.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            roh.push_back(static_cast<int>(Val(t)));
    } else {
        for (int n = 1; n <= 70; ++n)
            if (WahlFlags[static_cast<size_t>(n)] == 1)
                roh.push_back(n);
    }
    return positionsliste(roh);
}

} // namespace

frmKenoType::frmKenoType(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmKenoType"));
    anlegen();
    Form_Load();
}

frmKenoType::~frmKenoType() = default;

QLabel* frmKenoType::Panel(int i) const { return StatusBar1_->Panel(i); }

void frmKenoType::anlegen()
{
    SetXPIcon(this);

    // ---- sevFrame1: types, options, filters
    sevFrame1_ = new QGroupBox(QStringLiteral(" Keno-Typ und Anzahl Tippreihen"), this);
    sevFrame1_->setObjectName(QStringLiteral("sevFrame1"));
    // Types, filters and the note scroll when the window is too low to show them whole (a
    // screen 700 pixels high); the reset and compute buttons below them stay in view.
    auto* aussen = new QVBoxLayout(sevFrame1_);
    auto* rollen = new QScrollArea(sevFrame1_);
    rollen->setObjectName(QStringLiteral("sevFrame1Inhalt"));
    rollen->setFrameShape(QFrame::NoFrame);
    rollen->setWidgetResizable(true);
    rollen->viewport()->setAutoFillBackground(false);
    auto* inhalt = new QWidget(rollen);
    inhalt->setAutoFillBackground(false);
    auto* innen = new QVBoxLayout(inhalt);
    innen->setContentsMargins(0, 0, 0, 0);
    rollen->setWidget(inhalt);
    aussen->addWidget(rollen, 1);
    aussen->addSpacing(platform::twipsToPixelsY(1000, this));
    auto* raster = new QGridLayout;
    innen->addLayout(raster);
    const char* kopf[4] = {"verwerfen wenn bereits gezogen", "verwerfen ab dieser Trefferanzahl",
                           "Wahlzahlen gleichmäßig verteilen", "Tippsummenbereich anwenden"};
    for (int c = 0; c < 4; ++c) {
        auto* l = new QLabel(QString::fromUtf8(kopf[c]), sevFrame1_);
        l->setObjectName(QStringLiteral("roLabel%1").arg(c + 1));
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignCenter);
        raster->addWidget(l, 0, 2 + c);
    }
    for (int i = 0; i < 9; ++i) {
        const int k = i + 2;
        chkTyp_[i] = new QCheckBox(k < 10 ? QStringLiteral("Keno-Typ  %1").arg(k) : QStringLiteral("Keno-Typ 10"), sevFrame1_);
        txtAnzTipps_[i] = new QLineEdit(QStringLiteral("0"), sevFrame1_);
        txtAnzTipps_[i]->setAlignment(Qt::AlignRight);
        txtAnzTipps_[i]->setFixedWidth(platform::twipsToPixelsX(1300, this));
        InstallKeyAsciiFilter(txtAnzTipps_[i], 0, 9, 8, 8);
        platform::TextBeimBetretenWaehlen(txtAnzTipps_[i]);
        chkWiederholungen_[i] = new QCheckBox(QStringLiteral("verwerfen wenn bereits gezogen"), sevFrame1_);
        txtDelemiter_[i] = new QLineEdit(QString::number(k), sevFrame1_);
        txtDelemiter_[i]->setAlignment(Qt::AlignCenter);
        txtDelemiter_[i]->setMaxLength(k == 10 ? 2 : 1);
        txtDelemiter_[i]->setFixedWidth(platform::twipsToPixelsX(500, this));
        InstallKeyAsciiFilter(txtDelemiter_[i], 0, 9, 8, 8);
        platform::TextBeimBetretenWaehlen(txtDelemiter_[i]);
        if (k <= 6) {
            txtDelemiter_[i]->setEnabled(false);
            txtDelemiter_[i]->setReadOnly(true);
        }
        txtDelemiter_[i]->setToolTip(QStringLiteral("Tippreihen welche die angegeben Treffersumme\nerreicht oder überschritten haben,\nwerden nicht in die Tippdatei übernommen"));
        chkGleichverteilen_[i] = new QCheckBox(sevFrame1_);
        chkUseTippsumme_[i] = new QCheckBox(sevFrame1_);   // its range: Form_Load
        QWidget* zeile[6] = {chkTyp_[i], txtAnzTipps_[i], chkWiederholungen_[i], txtDelemiter_[i],
                             chkGleichverteilen_[i], chkUseTippsumme_[i]};
        for (int c = 0; c < 6; ++c)
            raster->addWidget(zeile[c], i + 1, c, c == 3 || c == 4 ? Qt::AlignCenter : Qt::Alignment());
        txtAnzTipps_[i]->installEventFilter(this);
        txtDelemiter_[i]->installEventFilter(this);
        anzTag_[i] = QStringLiteral("0");
        connect(chkTyp_[i], &QCheckBox::stateChanged, this, [this, i] { chkTyp_Click(i); });
        connect(txtAnzTipps_[i], &QLineEdit::textChanged, this, [this, i] {
            if (Val(txtAnzTipps_[i]->text()) == 0)
                txtAnzTipps_[i]->selectAll();
        });
    }

    // the four filter frames, each with a check box in its caption
    auto* filterZeile = new QHBoxLayout;
    innen->addLayout(filterZeile);
    const char* rahmen[4] = {"Endziffernbereiche", "Dekadenbereiche", "Endziffern-Anzahl", "Dekaden-Anzahl"};
    std::array<QGroupBox*, 4> frames{};
    for (int f = 0; f < 4; ++f) {
        frames[f] = new QGroupBox(sevFrame1_);
        frames[f]->setObjectName(QStringLiteral("sevFrame%1").arg(f + 7));
        frameCheck_[f] = new QCheckBox(QString::fromUtf8(rahmen[f]), frames[f]);
        filterZeile->addWidget(frames[f]);
    }
    auto feld = [this](QGroupBox* box, const QString& caption, const QString& text, int maxLen) {
        auto* e = new platform::Eingabefeld(caption, box);
        e->setText(text);
        e->setMaxLength(maxLen);
        e->edit()->setAlignment(Qt::AlignCenter);
        e->edit()->setFixedWidth(platform::twipsToPixelsX(330, this));
        e->setCaptionBreite(platform::twipsToPixelsX(720, this));
        InstallKeyAsciiFilter(e->edit(), 0, 9, 8, 8);
        connect(e, &platform::Eingabefeld::captionGeklickt, this, [this, e] { Filterfeld_CaptionClick(e); });
        return e;
    };
    {
        auto* g = new QGridLayout(frames[0]);
        g->addWidget(frameCheck_[0], 0, 0, 1, 2);
        for (int d = 0; d < 10; ++d) {
            ezMin_[d] = feld(frames[0], QStringLiteral(" EZ %1").arg(d), QStringLiteral("0"), 1);
            ezMax_[d] = feld(frames[0], QStringLiteral(" bis"), QStringLiteral("7"), 1);
            g->addWidget(ezMin_[d], d + 1, 0);
            g->addWidget(ezMax_[d], d + 1, 1);
        }
    }
    {
        auto* g = new QGridLayout(frames[1]);
        g->addWidget(frameCheck_[1], 0, 0, 1, 2);
        for (int j = 0; j < 7; ++j) {
            dekMin_[j] = feld(frames[1], QStringLiteral(" %1 - %2").arg(j * 10 + 1, 2, 10, QLatin1Char('0')).arg(j * 10 + 10),
                              QStringLiteral("0"), 2);   // a decade holds up to ten numbers
            dekMax_[j] = feld(frames[1], QStringLiteral(" bis"), QStringLiteral("9"), 2);
            g->addWidget(dekMin_[j], j + 1, 0);
            g->addWidget(dekMax_[j], j + 1, 1);
        }
        g->setRowStretch(8, 1);
    }
    for (int f = 2; f < 4; ++f) {
        auto* g = new QVBoxLayout(frames[f]);
        g->addWidget(frameCheck_[f]);
        auto& paar = f == 2 ? ezAnz_ : dekAnz_;
        paar[0] = feld(frames[f], QStringLiteral(" min"), QStringLiteral("1"), f == 2 ? 2 : 1);
        paar[1] = feld(frames[f], QStringLiteral(" max"), f == 2 ? QStringLiteral("10") : QStringLiteral("7"), f == 2 ? 2 : 1);
        g->addWidget(paar[0]);
        g->addWidget(paar[1]);
        g->addStretch(1);
    }
    auto* label1 = new QLabel(QStringLiteral(
        "Die Tippreihen werden per Zufallsgenerator erzeugt. Dabei kann auf Wunsch die gleichmäßige Verwendung aller "
        "ausgewählten Zahlen verlangt werden. Es werden nur solche Tippreihen erzeugt, die den gesetzten Bedingungen "
        "entsprechen. Ausnahme: Wird für einen Keno-Typ die maximal mögliche Anzahl an Tippreihen gefordert, wird das "
        "Vollsystem erstellt. Da diese Anzahl nicht reduziert werden darf, können in diesem Fall keine Filterungen "
        "stattfinden."), sevFrame1_);
    label1->setObjectName(QStringLiteral("Label1"));
    label1->setWordWrap(true);
    innen->addWidget(label1);
    innen->addStretch(1);

    const char* titel[6] = {"&Weiter", "Ab&brechen", "&Zurück", "&Tippreihen berechnen", "&Löschen", "Mischen"};
    const char* tipTitel[6] = {"Weiter", "Abbrechen", "Zurück", "Tipps berechnen", "Löschen", "Sortieren/Mischen"};
    const char* tipText[6] = {"zum Quotara-Hauptfenster", "laufender Aktionen", "zum Fenster Zahlenauswahl",
                              "erzeugt Tippreihen nach den oben gewählten Einstellungen", "der oben gewählten Einstellungen",
                              "der gewählten Zahlen um bei Verwendung von Systemen neue Zahlenverteilungen zu erreichen"};
    picButtons_ = new QWidget(this);
    picButtons_->setObjectName(QStringLiteral("picButtons"));
    auto* knoepfe = new QHBoxLayout(picButtons_);
    knoepfe->setContentsMargins(2, 2, 2, 2);
    for (int b = 0; b < 6; ++b) {
        QWidget* eltern = b == 3 || b == 4 ? static_cast<QWidget*>(sevFrame1_) : picButtons_;
        cmdButton_[b] = new QPushButton(QString::fromUtf8(titel[b]), eltern);
        cmdButton_[b]->setToolTip(platform::ToolTipText(QString::fromUtf8(tipTitel[b]), QString::fromUtf8(tipText[b])));
        cmdButton_[b]->setAutoDefault(false);
        connect(cmdButton_[b], &QPushButton::clicked, this, [this, b] { cmdButton_Click(b); });
    }
    for (int b : {0, 1, 2, 5})
        knoepfe->addWidget(cmdButton_[b]);
    cmdButton_[1]->setEnabled(false);
    cmdButton_[3]->setEnabled(false);
    cmdButton_[4]->setEnabled(false);
    cmdButton_[3]->resize(platform::twipsToPixelsX(2200, this), platform::twipsToPixelsY(420, this));
    cmdButton_[4]->resize(platform::twipsToPixelsX(1200, this), platform::twipsToPixelsY(420, this));
    sevProgressBar1_ = new QProgressBar(sevFrame1_);
    sevProgressBar1_->setObjectName(QStringLiteral("sevProgressBar1"));
    sevProgressBar1_->setTextVisible(false);
    sevProgressBar1_->resize(platform::twipsToPixelsX(2200, this), platform::twipsToPixelsY(200, this));
    sevProgressBar1_->setValue(0);
    platform::balkenNurBeiFortschritt(sevProgressBar1_);

    // ---- sevFrame2: systems
    sevFrame2_ = new QGroupBox(QStringLiteral("verfügbare Systeme"), this);
    sevFrame2_->setObjectName(QStringLiteral("sevFrame2"));
    sevFrame2_->resize(platform::twipsToPixelsX(2800, this), 100);
    const QFont courier(QStringLiteral("Courier New"));
    flbSysteme_ = new QListWidget(sevFrame2_);
    flbSysteme_->setFont(courier);
    flbSysteme_->setToolTip(QStringLiteral("diese Systeme sind aufgrund der Anzahl gewählter Zahlen verfügbar"));
    lstInfo_ = new QListWidget(sevFrame2_);
    lstInfo_->setFont(courier);
    lstInfo_->setToolTip(QStringLiteral("Info zum gewählten System"));
    cmdSystem_ = new QPushButton(QStringLiteral("&System verwenden"), sevFrame2_);
    cmdSystem_->setToolTip(
        platform::ToolTipText(QStringLiteral("System verwenden"), QStringLiteral("das gewählte System wird in den Tipp übertragen")));
    cmdSystem_->setEnabled(false);
    cmdSystem_->setAutoDefault(false);
    connect(flbSysteme_, &QListWidget::itemClicked, this, [this] { flbSysteme_Click(); });
    connect(cmdSystem_, &QPushButton::clicked, this, [this] { cmdSystem_Click(); });

    using platform::StatusPanel;
    StatusBar1_ = new platform::Statusleiste({{0}, {0}, {0, StatusPanel::Dehnen}, {0, StatusPanel::Rechts}}, this);
    StatusBar1_->setSizeGripEnabled(true);
}

void frmKenoType::Form_Load()
{
    sevProgressBar1_->setValue(0);
    wahl_ = wahlliste();
    const int n = N();
    systemOrdner_ = SystemOrdner();
    flbSysteme_->addItems(Systemliste_vorbereiten(systemOrdner_, n));

    // geometry: the work area's height and top, centred in its width
    const int breite = platform::twipsToPixelsX(14460, this);
    const int hoehe = platform::twipsToPixelsY(FensterHoehe > 0 ? FensterHoehe : 8400, this);
    platform::FensterAufFlaeche(this, QRect(platform::twipsToPixelsX((FensterBreite - 14460) / 2, this)
                                                + platform::twipsToPixelsX(FensterLeft, this),
                                            platform::twipsToPixelsY(FensterTop, this), breite, hoehe));
    setWindowTitle(Get_Caption(QStringLiteral("Kenotyp und Tippanzahl"), true));

    StatusBar1_->panelText(1, GetTippName(TippDatei));
    Panel(1)->setToolTip(QStringLiteral("Name des aktuellen Tipps"));
    StatusBar1_->panelText(2, QString::number(n) + QStringLiteral(" Zahlen"));
    Panel(2)->setToolTip(QStringLiteral("Anzahl der gewählten Zahlen"));
    Panel(3)->setText(WahlzahlenText);

    // counts per final digit and decade, the filter fields' upper bounds
    EZCount.fill(0);
    DEKCount.fill(0);
    if (n > 0) {
        for (int p = 1; p <= n; ++p) {
            const int z = wahl_[static_cast<size_t>(p)];
            ++EZCount[static_cast<size_t>(brett::endzifferVon(z))];
            ++DEKCount[static_cast<size_t>(brett::dekadeVon(z))];
        }
        const QString zweite = QStringLiteral("\nklicken Sie auf den farbig hinterlegten Bezeichner dieses Eingabenfeldes.");
        for (int d = 0; d < 10; ++d) {
            ezMax_[d]->setText(QString::number(EZCount[d]));
            ezMax_[d]->setGrenzen(0, EZCount[d]);
            ezMin_[d]->setGrenzen(0, EZCount[d]);
            ezMax_[d]->setToolTip(QStringLiteral("Sollen alle Endziffernbereiche - falls möglich - den Wert diese Feldes als Maximalwert erhalten,") + zweite);
            ezMin_[d]->setToolTip(QStringLiteral("Sollen alle Endziffernbereiche - falls möglich - den Wert diese Feldes als Minimalwert erhalten,") + zweite);
        }
        for (int j = 0; j < 7; ++j) {
            dekMax_[j]->setText(QString::number(DEKCount[j]));
            dekMax_[j]->setGrenzen(0, DEKCount[j]);
            dekMin_[j]->setGrenzen(0, DEKCount[j]);
            dekMax_[j]->setToolTip(QStringLiteral("Sollen alle Dekadenbereiche - falls möglich - den Wert diese Feldes als Maximalwert erhalten,") + zweite);
            dekMin_[j]->setToolTip(QStringLiteral("Sollen alle Dekadenbereiche - falls möglich - den Wert diese Feldes als Minimalwert erhalten,") + zweite);
        }
    }

    // tip-sum ranges: what the settings hold, the standard range where they hold none (as the
    // options window shows them); the captions say which range a ticked box applies
    for (int i = 0; i < 9; ++i) {
        const Tippsummenbereich b = TippsummenbereichFuer(i + 2);
        TSBereich[i] = {b.von, b.bis};
        chkUseTippsumme_[i]->setText(QStringLiteral("%1 -%2").arg(TSBereich[i][0], 4).arg(TSBereich[i][1], 4));
    }

    typenSperren();
    for (int f = 7; f <= 10; ++f) {
        frameCheck(f)->parentWidget()->setVisible(true);
        frameCheck(f)->parentWidget()->setEnabled(true);
    }
    Farben();
}

void frmKenoType::typenSperren()
{
    for (int i = 0; i < 9; ++i) {
        if (N() >= i + 2)
            continue;
        chkTyp_[i]->setChecked(false);
        chkTyp_[i]->setEnabled(false);
        txtAnzTipps_[i]->setReadOnly(true);
        for (QCheckBox* b : optionen(i)) {
            setWert(b, 0);
            b->setEnabled(false);
        }
        optTag_[i] = {0, 0, 0};
    }
}

void frmKenoType::Form_Activate()
{
    for (int i = 0; i < 9; ++i) {
        Calc_MaxTipps(i);
        txtAnzTipps_[i]->setToolTip(
            platform::ToolTipText(QStringLiteral("KenoTyp %1 - %2 Zahlen").arg(i + 2).arg(N()),
                                  QStringLiteral("maximale Tippanzahl: ") + formatAnzahl(static_cast<qint64>(MaxTipps[i]))
                                      + QStringLiteral(" (Vollsystem)"))
            + QStringLiteral("<br>maximale Tippanzahl für Keno-Typ%1 = %2")
                  .arg(i + 2)
                  .arg(MaxTipps[i] > 0 ? FormatDeutsch(MaxTipps[i], kFormatAnzahl) : QString()));
    }
    if (N() < 10)
        typenSperren();
}

void frmKenoType::Calc_MaxTipps(int Index)
{
    if (Index < 0 || Index > 8)
        return;
    MaxTipps[Index] = auswahl::Calc_MaxTipps(Index, N());
    for (int i = 0; i < 9; ++i)
        txtAnzTipps_[i]->setMaxLength(MaxEingabeLaenge(MaxTipps[i]));
}

void frmKenoType::Farben()
{
    if (Farbschema >= 0 && Farbschema <= 2)
        FensterHintergrund(this, Farbschema);
    // The caption-bar gradient of the main window's grid: the scheme's light and dark colours.
    const uint32_t hell = farbSchema(Farbschema).hell;
    const uint32_t dunkel = farbSchema(Farbschema).dunkel;
    for (auto* f : ezMin_)
        f->setVerlauf(VbFarbe(hell), VbFarbe(dunkel));
    for (auto* f : ezMax_)
        f->setVerlauf(VbFarbe(hell), VbFarbe(dunkel));
    for (auto* f : dekMin_)
        f->setVerlauf(VbFarbe(hell), VbFarbe(dunkel));
    for (auto* f : dekMax_)
        f->setVerlauf(VbFarbe(hell), VbFarbe(dunkel));
    for (auto* f : ezAnz_)
        f->setVerlauf(VbFarbe(hell), VbFarbe(hell));
    for (auto* f : dekAnz_)
        f->setVerlauf(VbFarbe(dunkel), VbFarbe(dunkel));
}

void frmKenoType::Form_Resize()
{
    if (isMinimized())
        return;
    Set_MinFormSize(this, 9600, 7200);
    const int W = width(), H = height();
    const int sbH = StatusBar1_->sizeHint().height();
    StatusBar1_->setGeometry(0, H - sbH, W, sbH);
    picButtons_->adjustSize();
    picButtons_->move(W - picButtons_->width(), H - (sbH + picButtons_->height()));
    StatusBar1_->panelText(4, LandKuerzel());
    Panel(4)->setToolTip(QStringLiteral("Bundesland: ") + Bundesland);

    const int rand = platform::twipsToPixelsX(60, this);
    const int h2 = picButtons_->y() - platform::twipsToPixelsY(60, this);
    sevFrame2_->setGeometry(W - (sevFrame2_->width() + rand), platform::twipsToPixelsY(60, this), sevFrame2_->width(), h2);
    const int innenB = sevFrame2_->width() - 2 * platform::twipsToPixelsX(120, this);
    cmdSystem_->setGeometry(platform::twipsToPixelsX(120, this), h2 - platform::twipsToPixelsY(555, this), innenB, platform::twipsToPixelsY(420, this));
    lstInfo_->setGeometry(platform::twipsToPixelsX(120, this), h2 - platform::twipsToPixelsY(1355, this), innenB, platform::twipsToPixelsY(760, this));
    flbSysteme_->setGeometry(platform::twipsToPixelsX(120, this), platform::twipsToPixelsY(300, this), innenB, std::max(20, h2 - platform::twipsToPixelsY(1665, this)));

    sevFrame1_->setGeometry(rand, platform::twipsToPixelsY(60, this), sevFrame2_->x() - 2 * rand, h2);
    const int w1 = sevFrame1_->width(), h1 = sevFrame1_->height();
    QPushButton* rechnen = cmdButton_[3];
    rechnen->move(w1 - (rechnen->width() + platform::twipsToPixelsX(120, this)), h1 - (rechnen->height() + platform::twipsToPixelsY(120, this)));
    sevProgressBar1_->move(rechnen->x(), rechnen->y() - (sevProgressBar1_->height() + platform::twipsToPixelsY(60, this)));
    cmdButton_[4]->move(rechnen->x() - (cmdButton_[4]->width() + platform::twipsToPixelsX(60, this)), rechnen->y());
}

void frmKenoType::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!aktiviert_) {
        aktiviert_ = true;
        Form_Activate();
    }
    Form_Resize();
}

void frmKenoType::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    Form_Resize();
}

void frmKenoType::closeEvent(QCloseEvent* event)
{
    Sanduhr(false);
    QDialog::closeEvent(event);
}

bool frmKenoType::eventFilter(QObject* watched, QEvent* event)
{
    for (int i = 0; i < 9; ++i) {
        if (watched == txtAnzTipps_[i]) {
            if (event->type() == QEvent::KeyRelease)
                txtAnzTipps_KeyUp(i);
            else if (event->type() == QEvent::FocusOut)
                txtAnzTipps_LostFocus(i);
        } else if (watched == txtDelemiter_[i]) {
            if (event->type() == QEvent::FocusOut)
                txtDelemiter_LostFocus(i);
        }
    }
    return QDialog::eventFilter(watched, event);
}

// ---------------------------------------------------------------- fields

void frmKenoType::txtAnzTipps_KeyUp(int Index)
{
    QLineEdit* e = txtAnzTipps_[Index];
    if (std::floor(Val(e->text())) > MaxTipps[Index]) {
        ShowMsgBox(QStringLiteral("Die eingegebene Zahl ist zu groß.\r\nDie Eingabe wird auf den Maximalwert gekürzt."), vbInformation,
                   QStringLiteral("Eingabefehler"));
        e->setText(QString::number(MaxTipps[Index], 'f', 0));
    }
    anzTag_[Index] = e->text();
    chkTyp_[Index]->setChecked(Val(e->text()) > 0);
}

void frmKenoType::txtAnzTipps_LostFocus(int Index)
{
    if (laeuft_)
        return;
    if (Val(txtAnzTipps_[Index]->text()) == MaxTipps[Index])
        Optionen_Sperren(Index);
    else
        Optionen_Freigeben(Index);
}

void frmKenoType::txtDelemiter_LostFocus(int Index)
{
    const int k = Index + 2;
    QLineEdit* e = txtDelemiter_[Index];
    if (!e->isEnabled() || laeuft_)
        return;
    if (e->text().isEmpty() || Val(e->text()) < 0)
        e->setText(QString::number(k));
    if (Val(e->text()) > k)
        e->setText(QString::number(k));
    if (Val(e->text()) < k - 2) {
        ShowPlainMsgBox(QStringLiteral("Die Prüfzahl von Keno-Typ%1 darf den Wert %2 nicht unterschreiten").arg(k).arg(k - 2), vbInformation,
                        QStringLiteral("Eingabefehler"));
        e->setText(QString::number(k - 2));
    }
}

void frmKenoType::Filterfeld_CaptionClick(platform::Eingabefeld* feld)
{
    for (auto* reihe : {&ezMin_, &ezMax_})
        if (std::find(reihe->begin(), reihe->end(), feld) != reihe->end())
            for (auto* f : *reihe)
                f->setText(feld->text());
    for (auto* reihe : {&dekMin_, &dekMax_})
        if (std::find(reihe->begin(), reihe->end(), feld) != reihe->end())
            for (auto* f : *reihe)
                f->setText(feld->text());
}

// ---------------------------------------------------------------- type boxes and options

void frmKenoType::chkTyp_Click(int Index)
{
    cmdButton_[3]->setEnabled(false);
    for (QCheckBox* b : chkTyp_)
        if (b->isChecked()) {
            cmdButton_[3]->setEnabled(!laeuft_);
            cmdButton_[4]->setEnabled(true);
            break;
        }
    QLineEdit* e = txtAnzTipps_[Index];
    if (chkTyp_[Index]->isChecked()) {
        e->setText(Val(anzTag_[Index]) > 0 ? anzTag_[Index] : QStringLiteral("0"));
    } else {
        anzTag_[Index] = Val(e->text()) > 0 ? e->text() : QStringLiteral("0");
        e->setText(QStringLiteral("0"));
    }
    // A count of 0 stays selected, so that the next digit replaces it (setting the same text
    // again brings no change event, but puts the cursor after the 0).
    if (Val(e->text()) == 0)
        e->selectAll();
    if (isVisible())
        e->setFocus();
}

void frmKenoType::Optionen_Sperren(int Index) { optionenAendern(Index, ::Optionen_Sperren); }

void frmKenoType::Optionen_Freigeben(int Index) { optionenAendern(Index, ::Optionen_Freigeben); }

void frmKenoType::optionenAendern(int Index, void (*regel)(std::span<Optionsbox, 3>))
{
    std::array<Optionsbox, 3> b{};
    const auto boxen = optionen(Index);
    for (int j = 0; j < 3; ++j)
        b[j] = {wertVon(boxen[j]), optTag_[Index][j], boxen[j]->isEnabled()};
    regel(b);
    for (int j = 0; j < 3; ++j) {
        setWert(boxen[j], b[j].wert);
        boxen[j]->setEnabled(b[j].aktiv);
        optTag_[Index][j] = b[j].tag;
    }
}

// ---------------------------------------------------------------- commands

void frmKenoType::cmdButton_Click(int Index)
{
    if (laeuft_ && Index != 1)
        return;
    switch (Index) {
    case 0:
        if (!TippDatei.isEmpty())
            hauptfenster::Grid1_fill(TippDatei);
        close();
        break;
    case 1:   // the runner of the running command hears "Ab&brechen" itself
        break;
    case 2: {
        close();
        QObject* wirt = hauptfenster::Fenster() ? static_cast<QObject*>(hauptfenster::Fenster()) : static_cast<QObject*>(qApp);
        QTimer::singleShot(0, wirt, [] {
            auto* f = new frmZahlenauswahl(hauptfenster::Fenster());
            hauptfenster::watchChild(f);
            f->show();
        });
        break;
    }
    case 3:
        berechnen();
        break;
    case 4:
        for (int i = 0; i < 9; ++i) {
            chkTyp_[i]->setChecked(false);
            for (QCheckBox* b : optionen(i))
                if (b->isEnabled())
                    setWert(b, 0);
            txtDelemiter_[i]->setText(QString::number(i + 2));
        }
        cmdButton_[4]->setEnabled(false);
        break;
    case 5: {
        QPushButton* b = cmdButton_[5];
        if (b->text() == QLatin1String("Sortieren")) {
            WahlzahlenText = Tipp_sortieren(WahlzahlenText);
            b->setText(QStringLiteral("Mischen"));
        } else if (b->text() == QLatin1String("Mischen")) {
            WahlzahlenText = Tipp_mischen(WahlzahlenText);
            b->setText(QStringLiteral("Sortieren"));
        }
        Panel(3)->setText(WahlzahlenText);
        auswahl::Set_Wahlzahlen();
        // the window's list follows the new order (the same numbers)
        const std::vector<int> neu =
            positionsliste(std::span<const int>(Wahlzahlen).subspan(std::min<size_t>(1, Wahlzahlen.size())));
        if (neu.size() == wahl_.size())
            wahl_ = neu;
        break;
    }
    default:
        break;
    }
}

Filtereinstellungen frmKenoType::filter() const
{
    Filtereinstellungen f;
    f.endziffernBereiche = frameCheck_[0]->isChecked();
    f.dekadenBereiche = frameCheck_[1]->isChecked();
    f.endziffernAnzahl = frameCheck_[2]->isChecked();
    f.dekadenAnzahl = frameCheck_[3]->isChecked();
    for (int d = 0; d < 10; ++d) {
        f.ezMin[d] = Val(ezMin_[d]->text());
        f.ezMax[d] = Val(ezMax_[d]->text());
    }
    for (int j = 0; j < 7; ++j) {
        f.dekMin[j] = Val(dekMin_[j]->text());
        f.dekMax[j] = Val(dekMax_[j]->text());
    }
    f.ezAnzMin = Val(ezAnz_[0]->text());
    f.ezAnzMax = Val(ezAnz_[1]->text());
    f.dekAnzMin = Val(dekAnz_[0]->text());
    f.dekAnzMax = Val(dekAnz_[1]->text());
    return f;
}

void frmKenoType::berechnen()
{
    cmdButton_[3]->setEnabled(false);
    cmdButton_[1]->setEnabled(true);
    Panel(3)->setText(QStringLiteral("erstelle Tippreihen,bitte warten..."));

    // What each ticked type asks for; the types to be written as full systems are locked.
    std::vector<GeneratorAuftrag> auftraege;
    bool gleichverteilt = false;
    qint64 zeilen = 0;
    const Filtereinstellungen f = filter();
    for (int i = 0; i < 9; ++i) {
        const qint64 anzahl = static_cast<qint64>(Val(txtAnzTipps_[i]->text()));
        if (!chkTyp_[i]->isChecked() || anzahl <= 0)
            continue;
        const TypWahl w = GeneratorWaehlen(anzahl, MaxTipps[i], wertVon(chkWiederholungen_[i]), wertVon(chkUseTippsumme_[i]),
                                           ValInt16(txtDelemiter_[i]->text()));
        if (w.generator == Generatorwahl::Keiner)
            continue;
        if (w.sperren)
            Optionen_Sperren(i);
        GeneratorAuftrag a;
        a.tippDatei = TippDatei;
        a.wahlzahlen = wahl_;
        a.kenoTyp = i + 2;
        a.anzahl = anzahl;
        a.pruefzahl = w.pruefzahl;
        a.tippsumme = wertVon(chkUseTippsumme_[i]) == 1;
        a.tsVon = TSBereich[i][0];
        a.tsBis = TSBereich[i][1];
        a.filter = f;
        a.generator = w.generator;
        gleichverteilt = gleichverteilt || w.generator == Generatorwahl::Gleichverteilt;
        zeilen += w.generator == Generatorwahl::Vollsystem ? static_cast<qint64>(MaxTipps[i]) : anzahl;
        auftraege.push_back(a);
    }

    auto ende = [this] {
        cmdButton_[3]->setEnabled(false);
        cmdButton_[1]->setEnabled(false);
        cmdButton_[0]->setFocus();
    };
    if (auftraege.empty()) {
        ende();
        return;
    }
    if (TippDatei.trimmed().isEmpty()) {
        ShowMsgBox(KeineTippdateiText(), vbCritical, KeineTippdateiTitel());
        ende();
        return;
    }
    // The questions come before the run: the list's rows stay or go once for the whole run.
    if (gleichverteilt)
        Ask_TipplisteLoeschen(TippDatei, [] { hauptfenster::Close4Replace(); });
    if (const QString platz = TippListenSchreiber::platzPruefen(TippDatei, zeilen); !platz.isEmpty()) {
        ShowMsgBox(platz, vbCritical, QStringLiteral("Kenotyp und Tippanzahl"));
        ende();
        return;
    }

    laeuft_ = true;
    std::vector<ErgebnisMit<Generiert>> ergebnisse;
    {
        platform::LangerBefehlTeile t;
        t.fenster = this;
        t.balken = sevProgressBar1_;
        t.panel = Panel(3);
        t.abbrechen = cmdButton_[1];
        t.sanduhr = true;
        t.sperren = {sevFrame1_, sevFrame2_, cmdButton_[0], cmdButton_[2], cmdButton_[5]};
        platform::LangerBefehl lauf(t);
        lauf.imHintergrund([&](const platform::Progress& p) {
            for (const GeneratorAuftrag& a : auftraege) {
                if (lauf.abgebrochen())        // cancelled between two types: the next does not start
                    break;
                ergebnisse.push_back(Generieren(a, p));
                if (!ergebnisse.back().istOk())
                    break;
            }
        });
    }
    laeuft_ = false;
    const qint64 zeilenJetzt = ergebnisse.empty() ? recordCount(TippDatei, TippSatz::Size) : ergebnisse.back()->zeilen;
    // A run that stopped on "Ab&brechen" says so, with the rows the list now holds.
    const bool fehler = !ergebnisse.empty() && ergebnisse.back().istFehler();
    const bool abgebrochen =
        !fehler && (ergebnisse.size() < auftraege.size() || ergebnisse.back().istAbgebrochen());
    Panel(3)->setText(MeldungsText({abgebrochen ? GeneratorMeldung::Abgebrochen : GeneratorMeldung::Fertig, 0, zeilenJetzt, 0}));
    Panel(3)->setToolTip(QStringLiteral("Anzahl der aktuell im Tipp enthalten Tippreihen"));
    if (fehler)
        ShowMsgBox(ergebnisse.back().grund, vbExclamation, QStringLiteral("Kenotyp und Tippanzahl"));
    ende();
}

// ---------------------------------------------------------------- systems

void frmKenoType::flbSysteme_Click()
{
    QListWidgetItem* item = flbSysteme_->currentItem();
    if (!item)
        return;
    lstInfo_->clear();
    lstInfo_->addItems(SystemInfo(item->text()));
    lstInfo_->setEnabled(true);
    cmdSystem_->setEnabled(true);
    Sanduhr(false);
}

void frmKenoType::cmdSystem_Click()
{
    QListWidgetItem* item = flbSysteme_->currentItem();
    if (!item || laeuft_)
        return;
    cmdSystem_->setEnabled(false);
    Sanduhr(true);
    SystemUi ui;
    ui.status = [this](const QString& s) {
        Panel(3)->setText(s);
        if (s.startsWith(QLatin1String("Status: ")))
            Panel(3)->setToolTip(QStringLiteral("Anzahl der aktuell im Tipp enthalten Tippreihen"));
    };
    ui.umbenannt = [item](const QString& name) { item->setText(name); };
    ui.freigeben = [] { hauptfenster::Close4Replace(); };
    System_verwenden(systemOrdner_, item->text(), wahl_, TippDatei, ui);
    Sanduhr(false);
}

// ---------------------------------------------------------------- the questions of the commands

bool Ask_TipplisteLoeschen(const QString& pfad, const std::function<void()>& freigeben)
{
    if (pfad.trimmed().isEmpty())
        return false;
    const qint64 r = recordCount(pfad, TippSatz::Size);
    if (r <= 0)
        return false;
    const QString text = QStringLiteral("Der aktuelle Tipp enthält bereits ") + formatAnzahl(r)
                         + QStringLiteral(" Tippreihen\r\nMöchten Sie diese Tippreihen vorher löschen oder die neuen Tippreihen anhängen?");
    const int antwort = ShowCheckMsgBox(text, vbYesNo + vbQuestion, QStringLiteral("Tippliste ist nicht leer"), QString(), nullptr,
                                        QStringLiteral("&Anhängen"), QStringLiteral("&Löschen"));
    if (antwort != vbNo)
        return false;
    if (freigeben)
        freigeben();
    QFile::remove(pfad);
    return true;
}

void System_verwenden(const QString& ordner, const QString& fileName, const std::vector<int>& wahlzahlen,
                      const QString& tippDatei, const SystemUi& ui)
{
    const QString abbruchTitel = QStringLiteral("KENO-Systeme");
    const QString abbruchText = QStringLiteral("Eine fehlerhafte Datei führte zum Abbruch des Systems");
    QString name = fileName;
    // The upper-case extension becomes lower case when a system is used.
    const qsizetype punkt = name.lastIndexOf(QLatin1Char('.'));
    if (punkt >= 0 && name.mid(punkt + 1) == QLatin1String("TXT")) {
        const QString klein = name.left(punkt + 1) + QStringLiteral("txt");
        if (SystemUmbenennen(ordner, name, klein)) {
            name = klein;
            if (ui.umbenannt)
                ui.umbenannt(name);
        }
    }
    const QString path = QDir(ordner).filePath(name);

    const ErgebnisMit<Systemdatei> datei = SystemLesen(path);
    if (!datei) {
        ShowMsgBox(abbruchText + QStringLiteral("\r\n") + datei.grund, vbCritical, abbruchTitel);
        return;
    }
    const QString befund = Check_SystemDatei(name, *datei);
    if (befund != QLatin1String("Datei korrekt")) {
        ShowPlainMsgBox(QStringLiteral("das mitgelieferte System wurde manipuliert!\r\ndas System wird nicht erstellt"), vbCritical, befund);
        return;
    }
    const ErgebnisMit<Systemzeilen> zeilen = SystemZeilenBilden(*datei, wahlzahlen);
    if (!zeilen) {
        ShowMsgBox(abbruchText + QStringLiteral("\r\n") + zeilen.grund, vbCritical, abbruchTitel);
        return;
    }
    if (tippDatei.trimmed().isEmpty()) {
        ShowMsgBox(KeineTippdateiText(), vbCritical, KeineTippdateiTitel());
        return;
    }

    Ask_TipplisteLoeschen(tippDatei, ui.freigeben);
    for (qint64 nr : zeilen->langeZeilen)
        ShowMsgBox(QStringLiteral("das System enthält in Zeile ") + QString::number(nr)
                       + QStringLiteral(" mehr als 10 Zahlen.\r\nAus dieser Zeile werden nur die ersten 10 Zahlen berücksichtigt."),
                   vbInformation, QStringLiteral("Fehlerhaftes Keno-System"));

    if (const QString platz = TippListenSchreiber::platzPruefen(tippDatei, static_cast<int64_t>(zeilen->saetze.size()));
        !platz.isEmpty()) {
        ShowMsgBox(platz, vbCritical, abbruchTitel);   // a full disk, not a faulty system file
        return;
    }
    if (ui.status)
        ui.status(QStringLiteral("erstelle Tippreihen, BITTE WARTEN"));
    const ErgebnisMit<qint64> geschrieben = SystemZeilenAnhaengen(tippDatei, zeilen->saetze);
    if (!geschrieben) {
        ShowMsgBox(geschrieben.grund, vbCritical, abbruchTitel);
        return;
    }
    if (ui.status)
        ui.status(QStringLiteral("Status: ") + formatAnzahl(*geschrieben) + QStringLiteral(" Tippreihen"));

    if (ReadINI(QStringLiteral("Programm"), QStringLiteral("Systemauswahl_melden"), QString(), IniDatei) == QLatin1String("No"))
        return;
    bool nichtMehr = false;
    ShowCheckMsgBox(QStringLiteral("Es wurden ") + formatAnzahl(static_cast<qint64>(zeilen->saetze.size()))
                        + QStringLiteral(" Tippreihen zur aktuellen Tippdatei hinzugefügt."),
                    vbInformation, QStringLiteral("Garantiesystem verwenden"), QStringLiteral("Diese Info künftig nicht mehr anzeigen"),
                    &nichtMehr);
    if (nichtMehr)
        platform::WritePrivateProfileString(QStringLiteral("Programm"), QStringLiteral("Systemauswahl_melden"),
                                            QStringLiteral("No"), IniDatei);
}
