/*
 * Runs the window in which the user sets a tip count, options and filters per KENO type and starts
 * the computation, or takes over a ready system. Settings live in modell_: handlers hand input to
 * it, then mostly call anzeigen(), which writes the model back into the controls. The controls are
 * built before Form_Load() fills them. berechnen() asks its questions and checks the room first,
 * then generates in the background, and several handlers return at once while laeuft() holds. The
 * free functions at the end know no window: they ask about the tip list, append a system's rows
 * and report through SystemUi callbacks.
 */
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
#include "core/records.h"
#include "platform/fensterplatz_ui.h"
#include "platform/eingabefeld_ui.h"
#include "platform/farben_ui.h"
#include "platform/profile.h"
#include "platform/knopfleiste_ui.h"
#include "platform/langerbefehl_ui.h"
#include "platform/nacherstemframe_ui.h"
#include "platform/statusleiste_ui.h"
#include "platform/tooltip.h"
#include "platform/twips_ui.h"
#include "selection/modSysteme.h"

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
#include <QVBoxLayout>

using namespace auswahl;

namespace {

using Modell = KenoTypeModell;

// Shows the model's 0, 1 and 2 as unchecked, checked and grey. The third state is switched on for
// 2 alone, so a box last set to 0 or 1 toggles between those two when clicked.
void setWert(QCheckBox* b, int v)
{
    b->setTristate(v == 2);
    b->setCheckState(v == 1 ? Qt::Checked : v == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
}

// The way back from setWert(). Qt numbers the states 0 unchecked, 1 partially checked, 2 checked,
// while the model uses 1 for checked and 2 for grey; handing the state through unconverted would
// swap the two.
int wertVon(int checkState)
{
    return checkState == Qt::Checked ? 1 : checkState == Qt::PartiallyChecked ? 2 : 0;
}

// Sets the text of a box the model changed; a count of 0 stays selected, so that the next
// digit replaces it.
void textZeigen(QLineEdit* e, const QString& text)
{
    // anzeigen() comes here after every key release, so an unchanged text is left alone; setting
    // it again would move the cursor and drop the selection while the user types.
    if (e->text() == text)
        return;
    // The text comes from the model, so textChanged must not carry it back there.
    const QSignalBlocker sperre(e);
    e->setText(text);
    if (Val(text) == 0)
        e->selectAll();
}

} // namespace

frmKenoType::frmKenoType(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmKenoType"));
    anlegen();
    // Needs the finished controls. Their signals are already connected, so the maxima it writes
    // into the filter fields reach the model through textChanged.
    Form_Load();
    // The window's first frame shows its background only and its parts are drawn after it, one a
    // pass: drawing the whole window in one go holds it far too long on a busy machine. The
    // types' rows and the note come with the scroll area's contents, each filter frame after them.
    std::vector<QWidget*> teile = {sevFrame1_, findChild<QScrollArea*>(QStringLiteral("sevFrame1Inhalt"))->widget()};
    // Each filter frame is reached through the check box in its caption, whose parent it is. The
    // numbers 7 to 10 are those of the object names given in filterAnlegen().
    for (int f = 7; f <= 10; ++f)
        teile.push_back(frameCheck(f)->parentWidget());
    for (QWidget* w : {static_cast<QWidget*>(sevFrame2_), picButtons_, static_cast<QWidget*>(StatusBar1_)})
        teile.push_back(w);
    platform::teileNachErstemFrame(this, teile);
}

frmKenoType::~frmKenoType() = default;

QLabel* frmKenoType::Panel(int i) const { return StatusBar1_->Panel(i); }

// Asks the runner about this window; there is no flag here that would have to be kept in step with
// it.
bool frmKenoType::laeuft() const { return platform::LangerBefehl::laeuft(this); }

// Creates all controls. Layouts arrange the contents of the scroll area, the filter frames and the
// button row; the two outer frames, the system controls, the progress bar and buttons 3 and 4 are
// placed by hand in Form_Resize().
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
    // Viewport and contents paint no background of their own, so that of the group box shows
    // through.
    rollen->viewport()->setAutoFillBackground(false);
    auto* inhalt = new QWidget(rollen);
    inhalt->setAutoFillBackground(false);
    auto* innen = new QVBoxLayout(inhalt);
    innen->setContentsMargins(0, 0, 0, 0);
    rollen->setWidget(inhalt);
    aussen->addWidget(rollen, 1);
    // Keeps a strip under the scroll area free for what Form_Resize() places there by hand. From
    // the frame's lower edge that takes 120 margin, 420 button, 60 gap and 200 progress bar, 800
    // twips in all; a taller button or bar needs a wider strip.
    aussen->addSpacing(platform::twipsToPixelsY(1000, this));
    typenAnlegen(innen);
    filterAnlegen(innen);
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

    // Has to follow the creation of sevFrame1_, because buttons 3 and 4 become its children.
    knoepfeAnlegen();
    sevProgressBar1_ = new QProgressBar(sevFrame1_);
    sevProgressBar1_->setObjectName(QStringLiteral("sevProgressBar1"));
    sevProgressBar1_->setTextVisible(false);
    // As wide as the compute button (2200 twips), since Form_Resize() sets both to the same left
    // edge.
    sevProgressBar1_->resize(platform::twipsToPixelsX(2200, this), platform::twipsToPixelsY(200, this));
    sevProgressBar1_->setValue(0);
    platform::balkenNurBeiFortschritt(sevProgressBar1_);

    systemeAnlegen();

    using platform::StatusPanel;
    // The panels count from 1: tip name, count of chosen numbers, status, state. The third one
    // stretches because it takes the long status texts.
    StatusBar1_ = new platform::Statusleiste({{0}, {0}, {0, StatusPanel::Dehnen}, {0, StatusPanel::Rechts}}, this);
    StatusBar1_->setSizeGripEnabled(true);
}

// One row per KENO type under the four column headings: type box, count, the options and
// the check value.
void frmKenoType::typenAnlegen(QVBoxLayout* innen)
{
    auto* raster = new QGridLayout;
    innen->addLayout(raster);
    const char* kopf[4] = {"verwerfen wenn bereits gezogen", "verwerfen ab dieser Trefferanzahl",
                           "Wahlzahlen gleichmäßig verteilen", "Tippsummenbereich anwenden"};
    for (int c = 0; c < 4; ++c) {
        auto* l = new QLabel(QString::fromUtf8(kopf[c]), sevFrame1_);
        l->setObjectName(QStringLiteral("roLabel%1").arg(c + 1));
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignCenter);
        // The type box and the count in columns 0 and 1 have no heading, so heading c stands in
        // column c + 2.
        raster->addWidget(l, 0, 2 + c);
    }
    for (int i = 0; i < Modell::Typen; ++i) {
        // Row index and KENO type differ by two throughout: index 0 is type 2, index 8 is type 10.
        const int k = i + 2;
        chkTyp_[i] = new QCheckBox(k < 10 ? QStringLiteral("Keno-Typ  %1").arg(k) : QStringLiteral("Keno-Typ 10"), sevFrame1_);
        txtAnzTipps_[i] = new QLineEdit(modell_.typ(i).anzahl, sevFrame1_);
        txtAnzTipps_[i]->setAlignment(Qt::AlignRight);
        txtAnzTipps_[i]->setFixedWidth(platform::twipsToPixelsX(1300, this));
        InstallKeyAsciiFilter(txtAnzTipps_[i], 0, 9, 8, 8);
        platform::TextBeimBetretenWaehlen(txtAnzTipps_[i]);
        auto& box = optionen_[i];
        box[Modell::Wiederholungen] = new QCheckBox(QStringLiteral("verwerfen wenn bereits gezogen"), sevFrame1_);
        txtDelemiter_[i] = new QLineEdit(modell_.typ(i).pruefzahl, sevFrame1_);
        txtDelemiter_[i]->setAlignment(Qt::AlignCenter);
        // The check value is a number of hits and so fits one digit up to type 9; type 10 needs
        // two for a 10.
        txtDelemiter_[i]->setMaxLength(k == 10 ? 2 : 1);
        txtDelemiter_[i]->setFixedWidth(platform::twipsToPixelsX(500, this));
        InstallKeyAsciiFilter(txtDelemiter_[i], 0, 9, 8, 8);
        platform::TextBeimBetretenWaehlen(txtDelemiter_[i]);
        // Types 2 to 6 have a fixed check value, so the field is locked. txtDelemiter_LostFocus()
        // leaves out the same types; whoever moves this bound has to move it there too.
        if (k <= 6) {
            txtDelemiter_[i]->setEnabled(false);
            txtDelemiter_[i]->setReadOnly(true);
        }
        txtDelemiter_[i]->setToolTip(QStringLiteral("Tippreihen welche die angegeben Treffersumme\nerreicht oder überschritten haben,\nwerden nicht in die Tippdatei übernommen"));
        box[Modell::Gleichverteilen] = new QCheckBox(sevFrame1_);
        box[Modell::Tippsumme] = new QCheckBox(sevFrame1_);   // its range: Form_Load
        QWidget* zeile[6] = {chkTyp_[i], txtAnzTipps_[i], box[Modell::Wiederholungen], txtDelemiter_[i],
                             box[Modell::Gleichverteilen], box[Modell::Tippsumme]};
        // Row 0 holds the headings, hence i + 1. The narrow check value and the box without a
        // caption are centred under theirs, the other cells are filled.
        for (int c = 0; c < 6; ++c)
            raster->addWidget(zeile[c], i + 1, c, c == 3 || c == 4 ? Qt::AlignCenter : Qt::Alignment());
        // textChanged passes each edit on at once; the steps that may correct the text or show a
        // message wait for key release or loss of focus, which eventFilter() picks up.
        txtAnzTipps_[i]->installEventFilter(this);
        txtDelemiter_[i]->installEventFilter(this);
        // typGeklickt() calls anzeigen(), which sets this same box with its signals blocked, so
        // one click is handled once.
        connect(chkTyp_[i], &QCheckBox::stateChanged, this, [this, i](int s) { typGeklickt(i, s != Qt::Unchecked); });
        // Also fires when code sets the text, except through textZeigen(), which blocks it. The
        // model therefore already has the new count when the key release arrives.
        connect(txtAnzTipps_[i], &QLineEdit::textChanged, this, [this, i](const QString& t) {
            modell_.anzahlSetzen(i, t);
            if (Val(t) == 0)
                txtAnzTipps_[i]->selectAll();
        });
        connect(txtDelemiter_[i], &QLineEdit::textChanged, this, [this, i](const QString& t) { modell_.pruefzahlSetzen(i, t); });
        // box was filled by the names of Modell::Option, so the index o can be cast straight back
        // to that type.
        for (int o = 0; o < 3; ++o)
            connect(box[o], &QCheckBox::stateChanged, this,
                    [this, i, o](int s) { modell_.optionSetzen(i, static_cast<Modell::Option>(o), wertVon(s)); });
    }
}

// The four filter frames, each with a check box in its caption, and their fields as a table:
// the field, its caption, the value of the model it sets and its length.
void frmKenoType::filterAnlegen(QVBoxLayout* innen)
{
    auto* filterZeile = new QHBoxLayout;
    innen->addLayout(filterZeile);
    // The lambdas below keep pointers into this object for as long as the window lives. The model
    // must therefore go on using the same filter object and change its values in place, also when
    // laden() runs afterwards.
    Filtereinstellungen& f = modell_.filter();
    struct Rahmen {
        const char* titel;
        bool* an;
    };
    // The order counts: entries 0 and 1 are the frames with minimum and maximum per digit or
    // decade, entries 2 and 3 those with a single pair. The code below tells them apart by index.
    const Rahmen rahmen[4] = {{"Endziffernbereiche", &f.endziffernBereiche}, {"Dekadenbereiche", &f.dekadenBereiche},
                              {"Endziffern-Anzahl", &f.endziffernAnzahl}, {"Dekaden-Anzahl", &f.dekadenAnzahl}};
    std::array<QGroupBox*, 4> frames{};
    for (int r = 0; r < 4; ++r) {
        frames[r] = new QGroupBox(sevFrame1_);
        frames[r]->setObjectName(QStringLiteral("sevFrame%1").arg(r + 7));
        frameCheck_[r] = new QCheckBox(QString::fromUtf8(rahmen[r].titel), frames[r]);
        // Copied out of the table, because the lambda outlives it: rahmen is gone when this
        // function returns, the value in the model is not.
        bool* an = rahmen[r].an;
        connect(frameCheck_[r], &QCheckBox::toggled, this, [an](bool wert) { *an = wert; });
        filterZeile->addWidget(frames[r]);
    }
    // the ranges in two columns (minimum, maximum), the counts one below the other
    std::array<QGridLayout*, 2> raster{new QGridLayout(frames[0]), new QGridLayout(frames[1])};
    std::array<QVBoxLayout*, 2> spalte{new QVBoxLayout(frames[2]), new QVBoxLayout(frames[3])};
    for (int r = 0; r < 2; ++r) {
        // The caption's check box takes row 0 across both columns, which is why the fields begin
        // in row 1.
        raster[r]->addWidget(frameCheck_[r], 0, 0, 1, 2);
        spalte[r]->addWidget(frameCheck_[r + 2]);
    }
    // One line of the field table. feld is the member that receives the new control, wert the
    // model value it writes. zeile and spalte are used for the frames 0 and 1; in the other two
    // the fields stand below each other in table order.
    struct Feld {
        platform::Eingabefeld** feld;
        int rahmen, zeile, spalte;
        QString caption;
        double* wert;
        int laenge;
    };
    std::vector<Feld> felder;
    for (int d = 0; d < 10; ++d) {
        // One digit is enough here: in seven decades of ten numbers each final digit occurs seven
        // times at most.
        felder.push_back({&ezMin_[d], 0, d + 1, 0, QStringLiteral(" EZ %1").arg(d), &f.ezMin[d], 1});
        felder.push_back({&ezMax_[d], 0, d + 1, 1, QStringLiteral(" bis"), &f.ezMax[d], 1});
    }
    for (int j = 0; j < 7; ++j) {   // a decade holds up to ten numbers
        // The first number is padded to two places so that the captions line up: j = 0 gives "01 -
        // 10", j = 6 gives "61 - 70".
        felder.push_back({&dekMin_[j], 1, j + 1, 0,
                          QStringLiteral(" %1 - %2").arg(j * 10 + 1, 2, 10, QLatin1Char('0')).arg(j * 10 + 10), &f.dekMin[j], 2});
        felder.push_back({&dekMax_[j], 1, j + 1, 1, QStringLiteral(" bis"), &f.dekMax[j], 2});
    }
    // Ten different final digits are possible, so these two take two digits; the seven decades
    // below need one.
    felder.push_back({&ezAnz_[0], 2, 0, 0, QStringLiteral(" min"), &f.ezAnzMin, 2});
    felder.push_back({&ezAnz_[1], 2, 0, 0, QStringLiteral(" max"), &f.ezAnzMax, 2});
    felder.push_back({&dekAnz_[0], 3, 0, 0, QStringLiteral(" min"), &f.dekAnzMin, 1});
    felder.push_back({&dekAnz_[1], 3, 0, 0, QStringLiteral(" max"), &f.dekAnzMax, 1});
    for (const Feld& d : felder) {
        auto* e = new platform::Eingabefeld(d.caption, frames[d.rahmen]);
        // Set before textChanged is connected, so showing the model's value does not write it
        // back.
        e->setText(QString::number(*d.wert));
        e->setMaxLength(d.laenge);
        e->edit()->setAlignment(Qt::AlignCenter);
        e->edit()->setFixedWidth(platform::twipsToPixelsX(330, this));
        e->setCaptionBreite(platform::twipsToPixelsX(720, this));
        InstallKeyAsciiFilter(e->edit(), 0, 9, 8, 8);
        connect(e, &platform::Eingabefeld::captionGeklickt, this, [this, e] { Filterfeld_CaptionClick(e); });
        // the value the field holds once its bounds have had their say
        double* wert = d.wert;
        connect(e->edit(), &QLineEdit::textChanged, this, [e, wert] { *wert = Val(e->text()); });
        if (d.rahmen < 2)
            raster[d.rahmen]->addWidget(e, d.zeile, d.spalte);
        else
            spalte[d.rahmen - 2]->addWidget(e);
        *d.feld = e;
    }
    // The seven decades end in row 7. The empty row 8 takes the spare height and keeps them at the
    // top beside the ten rows of final digits.
    raster[1]->setRowStretch(8, 1);
    for (QVBoxLayout* s : spalte)
        s->addStretch(1);
}

// The button row: caption, tool tip and command of each button.
std::vector<platform::Knopf> frmKenoType::knopfTabelle()
{
    // knoepfeAnlegen() builds the buttons from this table and cmdButton_Click() looks its commands
    // up here, so the number in front ties button, place in knoepfe_ and command together. Entry 1
    // has no command: berechnen() gives its number to the runner.
    return {
        {0, QStringLiteral("&Weiter"), QStringLiteral("Weiter"), QStringLiteral("zum Quotara-Hauptfenster"), [this] { weiter(); }},
        {1, QStringLiteral("Ab&brechen"), QStringLiteral("Abbrechen"), QStringLiteral("laufender Aktionen")},   // the runner hears it
        {2, QStringLiteral("&Zurück"), QStringLiteral("Zurück"), QStringLiteral("zum Fenster Zahlenauswahl"), [this] { zurueck(); }},
        {3, QStringLiteral("&Tippreihen berechnen"), QStringLiteral("Tipps berechnen"),
         QStringLiteral("erzeugt Tippreihen nach den oben gewählten Einstellungen"), [this] { berechnen(); }},
        {4, QStringLiteral("&Löschen"), QStringLiteral("Löschen"), QStringLiteral("der oben gewählten Einstellungen"),
         [this] { loeschen(); }},
        {5, QStringLiteral("Mischen"), QStringLiteral("Sortieren/Mischen"),
         QStringLiteral("der gewählten Zahlen um bei Verwendung von Systemen neue Zahlenverteilungen zu erreichen"),
         [this] { umordnen(); }},
    };
}

void frmKenoType::knoepfeAnlegen()
{
    picButtons_ = new QWidget(this);
    picButtons_->setObjectName(QStringLiteral("picButtons"));
    knoepfe_.bauen(picButtons_, knopfTabelle());
    auto* reihe = new QHBoxLayout(picButtons_);
    reihe->setContentsMargins(2, 2, 2, 2);
    // Sets the order on screen, in which button 5 follows 2. Buttons 3 and 4 are left out and move
    // to sevFrame1_ below.
    for (int b : {0, 1, 2, 5})
        reihe->addWidget(knoepfe_[b]);
    // computing and resetting belong to the settings above them
    for (int b : {3, 4})
        knoepfe_[b]->setParent(sevFrame1_);
    // There is nothing to cancel yet; berechnen() enables the button and laufEnde() disables it
    // again.
    knoepfe_[1]->setEnabled(false);
    // No layout holds these two, so they get their size here and their place in Form_Resize().
    knoepfe_[3]->resize(platform::twipsToPixelsX(2200, this), platform::twipsToPixelsY(420, this));
    knoepfe_[4]->resize(platform::twipsToPixelsX(1200, this), platform::twipsToPixelsY(420, this));
}

// sevFrame2: the systems for the count of chosen numbers, the chosen one's info, its command.
void frmKenoType::systemeAnlegen()
{
    sevFrame2_ = new QGroupBox(QStringLiteral("verfügbare Systeme"), this);
    sevFrame2_->setObjectName(QStringLiteral("sevFrame2"));
    // The width stays and Form_Resize() reads it back; the height of 100 is provisional and
    // replaced there.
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
    // Push buttons in a QDialog are auto-default, so Return in some field could otherwise set off
    // the system command.
    cmdSystem_->setAutoDefault(false);
    // Reacts to the click, not to a change of the current row: moving through the list with the
    // arrow keys chooses nothing, and clicking the same row again reads its info again.
    connect(flbSysteme_, &QListWidget::itemClicked, this, [this] { flbSysteme_Click(); });
    connect(cmdSystem_, &QPushButton::clicked, this, [this] { cmdSystem_Click(); });
}

void frmKenoType::Form_Load()
{
    sevProgressBar1_->setValue(0);
    // Comes first, because the system list, the counts per digit and decade and the tip-sum ranges
    // used below are all read from the loaded model.
    modell_.laden(hauptfenster::Tag(), SystemOrdner());
    const int n = N();
    flbSysteme_->addItems(modell_.systeme());

    // geometry: the work area's height and top, centred in its width
    const int breite = platform::twipsToPixelsX(14460, this);
    // The sizes are in twips; 8400 stands in where no height of the work area is known.
    const int hoehe = platform::twipsToPixelsY(FensterHoehe > 0 ? FensterHoehe : 8400, this);
    // Half of what the work area is wider than the window goes to the left: with FensterBreite
    // 20000 that is (20000 - 14460) / 2 = 2770 twips, added to FensterLeft. A narrower area gives
    // a negative offset.
    platform::FensterAufFlaeche(this, QRect(platform::twipsToPixelsX((FensterBreite - 14460) / 2, this)
                                                + platform::twipsToPixelsX(FensterLeft, this),
                                            platform::twipsToPixelsY(FensterTop, this), breite, hoehe));
    setWindowTitle(Get_Caption(QStringLiteral("Kenotyp und Tippanzahl"), true));

    StatusBar1_->panelText(1, GetTippName(TippDatei));
    Panel(1)->setToolTip(QStringLiteral("Name des aktuellen Tipps"));
    StatusBar1_->panelText(2, QString::number(n) + QStringLiteral(" Zahlen"));
    Panel(2)->setToolTip(QStringLiteral("Anzahl der gewählten Zahlen"));

    // counts per final digit and decade, the filter fields' upper bounds
    if (n > 0) {
        const QString zweite = QStringLiteral("\nklicken Sie auf den farbig hinterlegten Bezeichner dieses Eingabenfeldes.");
        for (int d = 0; d < 10; ++d) {
            // The maximum starts at the number of chosen numbers with this final digit, so an
            // untouched range cuts nothing off at the top. With three such numbers the field shows
            // 3 and its bounds are 0 to 3. The minimum keeps the text it was built with and gets
            // the same bounds.
            ezMax_[d]->setText(QString::number(modell_.EZCount[d]));
            ezMax_[d]->setGrenzen(0, modell_.EZCount[d]);
            ezMin_[d]->setGrenzen(0, modell_.EZCount[d]);
            ezMax_[d]->setToolTip(QStringLiteral("Sollen alle Endziffernbereiche - falls möglich - den Wert diese Feldes als Maximalwert erhalten,") + zweite);
            ezMin_[d]->setToolTip(QStringLiteral("Sollen alle Endziffernbereiche - falls möglich - den Wert diese Feldes als Minimalwert erhalten,") + zweite);
        }
        for (int j = 0; j < 7; ++j) {
            dekMax_[j]->setText(QString::number(modell_.DEKCount[j]));
            dekMax_[j]->setGrenzen(0, modell_.DEKCount[j]);
            dekMin_[j]->setGrenzen(0, modell_.DEKCount[j]);
            dekMax_[j]->setToolTip(QStringLiteral("Sollen alle Dekadenbereiche - falls möglich - den Wert diese Feldes als Maximalwert erhalten,") + zweite);
            dekMin_[j]->setToolTip(QStringLiteral("Sollen alle Dekadenbereiche - falls möglich - den Wert diese Feldes als Minimalwert erhalten,") + zweite);
        }
    }

    // tip-sum ranges: what the settings hold, the standard range where they hold none (as the
    // options window shows them); the captions say which range a ticked box applies
    for (int i = 0; i < Modell::Typen; ++i)
        chkUseTippsumme(i)->setText(QStringLiteral("%1 -%2").arg(modell_.TSBereich[i][0], 4).arg(modell_.TSBereich[i][1], 4));

    for (int f = 7; f <= 10; ++f) {
        frameCheck(f)->parentWidget()->setVisible(true);
        frameCheck(f)->parentWidget()->setEnabled(true);
    }
    // Comes after all loading, since it shows the model as it stands at this moment.
    anzeigen();
    Farben();
}

// Called by showEvent() at the first show alone. Sets the length of each count field and its tool
// tip with the largest possible count, which the model knows from loading.
void frmKenoType::Form_Activate()
{
    for (int i = 0; i < Modell::Typen; ++i) {
        const double max = modell_.MaxTipps[i];
        txtAnzTipps_[i]->setMaxLength(modell_.anzahlLaenge(i));
        txtAnzTipps_[i]->setToolTip(
            platform::ToolTipText(QStringLiteral("KenoTyp %1 - %2 Zahlen").arg(i + 2).arg(N()),
                                  QStringLiteral("maximale Tippanzahl: ") + formatAnzahl(static_cast<qint64>(max))
                                      + QStringLiteral(" (Vollsystem)"))
            + QStringLiteral("<br>maximale Tippanzahl für Keno-Typ%1 = %2")
                  .arg(i + 2)
                  .arg(max > 0 ? FormatDeutsch(max, kFormatAnzahl) : QString()));
    }
}

// Every control from the model.
void frmKenoType::anzeigen()
{
    for (int i = 0; i < Modell::Typen; ++i) {
        const Modell::Typ& t = modell_.typ(i);
        {
            // Without the blocker a changed tick would count as a click: typGeklickt() would run,
            // call anzeigen() again and move the focus.
            const QSignalBlocker sperre(chkTyp_[i]);
            chkTyp_[i]->setChecked(t.gewaehlt);
        }
        // A type that cannot be chosen keeps its count on view, but read-only.
        chkTyp_[i]->setEnabled(t.waehlbar);
        textZeigen(txtAnzTipps_[i], t.anzahl);
        txtAnzTipps_[i]->setReadOnly(!t.waehlbar);
        textZeigen(txtDelemiter_[i], t.pruefzahl);
        for (int o = 0; o < 3; ++o) {
            QCheckBox* b = optionen_[i][o];
            // Blocked, so that a value shown from the model does not return to it through
            // optionSetzen() as the user's choice.
            const QSignalBlocker sperre(b);
            setWert(b, t.optionen[o].wert);
            b->setEnabled(t.optionen[o].aktiv);
        }
    }
    // Two conditions: the model has something to compute and no run is going. laufEnde() disables
    // the button afterwards whatever the model says, until anzeigen() is called next.
    knoepfe_[3]->setEnabled(modell_.berechnenAktiv() && !laeuft());
    knoepfe_[4]->setEnabled(modell_.loeschenAktiv());
    knoepfe_[5]->setText(modell_.sortierBeschriftung());
    cmdSystem_->setEnabled(modell_.systemVerwendbar());
    Panel(3)->setText(modell_.status());
}

void frmKenoType::Farben()
{
    // Other scheme numbers leave the window's background as it is; the captions get their colours
    // either way.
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
    // The same colour at both ends gives a plain area: light for the counts of final digits, dark
    // for those of decades, while the ranges run from light to dark.
    for (auto* f : ezAnz_)
        f->setVerlauf(VbFarbe(hell), VbFarbe(hell));
    for (auto* f : dekAnz_)
        f->setVerlauf(VbFarbe(dunkel), VbFarbe(dunkel));
}

// Places everything no layout covers. The order is fixed, as each step reads positions set before
// it: status bar, button row, right frame, left frame, then the controls inside the left one.
void frmKenoType::Form_Resize()
{
    // The size of a minimised window is no measure for a layout.
    if (isMinimized())
        return;
    Set_MinFormSize(this, 9600, 7200);
    const int W = width(), H = height();
    const int sbH = StatusBar1_->sizeHint().height();
    StatusBar1_->setGeometry(0, H - sbH, W, sbH);
    // The row is placed by its right and lower edge, so its final size has to be known first.
    picButtons_->adjustSize();
    picButtons_->move(W - picButtons_->width(), H - (sbH + picButtons_->height()));
    StatusBar1_->panelText(4, LandKuerzel());
    Panel(4)->setToolTip(QStringLiteral("Bundesland: ") + Bundesland);

    const int rand = platform::twipsToPixelsX(60, this);
    // Both frames start 60 twips down and are this high, so they end exactly where the button row
    // begins.
    const int h2 = picButtons_->y() - platform::twipsToPixelsY(60, this);
    sevFrame2_->setGeometry(W - (sevFrame2_->width() + rand), platform::twipsToPixelsY(60, this), sevFrame2_->width(), h2);
    const int innenB = sevFrame2_->width() - 2 * platform::twipsToPixelsX(120, this);
    // Stacked upwards from the lower edge h2: the button starts at h2 - 555, the info list spans
    // h2 - 1355 to h2 - 595 and so ends 40 twips above it, and the system list, from 300 with
    // height h2 - 1665, ends at h2 - 1365, 10 above the info. Changing one height means adjusting
    // its neighbours.
    cmdSystem_->setGeometry(platform::twipsToPixelsX(120, this), h2 - platform::twipsToPixelsY(555, this), innenB, platform::twipsToPixelsY(420, this));
    lstInfo_->setGeometry(platform::twipsToPixelsX(120, this), h2 - platform::twipsToPixelsY(1355, this), innenB, platform::twipsToPixelsY(760, this));
    // At least 20 pixels, since a very low window would make the calculated height negative.
    flbSysteme_->setGeometry(platform::twipsToPixelsX(120, this), platform::twipsToPixelsY(300, this), innenB, std::max(20, h2 - platform::twipsToPixelsY(1665, this)));

    // Takes the width the right frame leaves over, with a margin on either side; the right frame
    // must therefore be in place.
    sevFrame1_->setGeometry(rand, platform::twipsToPixelsY(60, this), sevFrame2_->x() - 2 * rand, h2);
    const int w1 = sevFrame1_->width(), h1 = sevFrame1_->height();
    QPushButton* rechnen = knoepfe_[3];
    // The compute button sits in the lower right corner; the progress bar above it and the reset
    // button to its left are measured from it. They lie in the strip that anlegen() keeps free.
    rechnen->move(w1 - (rechnen->width() + platform::twipsToPixelsX(120, this)), h1 - (rechnen->height() + platform::twipsToPixelsY(120, this)));
    sevProgressBar1_->move(rechnen->x(), rechnen->y() - (sevProgressBar1_->height() + platform::twipsToPixelsY(60, this)));
    knoepfe_[4]->move(rechnen->x() - (knoepfe_[4]->width() + platform::twipsToPixelsX(60, this)), rechnen->y());
}

void frmKenoType::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!aktiviert_) {
        // Form_Activate() runs once, but the placing below is repeated at every show, even when no
        // resize event comes with it.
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
            // The key press has already changed the text and passed it to the model, so the check
            // on release sees the new count. Qt sends a release to the field that has the focus
            // then, so the Tab key that led into it arrives here too, with the text unchanged.
            if (event->type() == QEvent::KeyRelease)
                txtAnzTipps_KeyUp(i);
            else if (event->type() == QEvent::FocusOut)
                txtAnzTipps_LostFocus(i);
        } else if (watched == txtDelemiter_[i]) {
            if (event->type() == QEvent::FocusOut)
                txtDelemiter_LostFocus(i);
        }
    }
    // The branches above just listen and return nothing, so the field still receives its own key
    // release or loss of focus.
    return QDialog::eventFilter(watched, event);
}

// ---------------------------------------------------------------- fields

void frmKenoType::txtAnzTipps_KeyUp(int Index)
{
    // A typed count can change whether the type is ticked. The field is entered afresh only when
    // that happened; in ordinary typing the cursor stays where it is.
    const bool vorher = modell_.typ(Index).gewaehlt;
    FehlerZeigen(modell_.anzahlTaste(Index), vbInformation);
    anzeigen();
    if (modell_.typ(Index).gewaehlt != vorher)
        anzahlBetreten(Index);
}

void frmKenoType::txtAnzTipps_LostFocus(int Index)
{
    // The order of a run is fixed before it starts, so a field that loses the focus meanwhile
    // leaves the counts alone.
    if (laeuft())
        return;
    modell_.anzahlVerlassen(Index);
    anzeigen();
}

void frmKenoType::txtDelemiter_LostFocus(int Index)
{
    if (Index + 2 <= 6 || laeuft())    // types 2 to 6 keep k
        return;
    FehlerZeigen(modell_.pruefzahlVerlassen(Index), vbInformation, QString(), true);
    anzeigen();
}

void frmKenoType::Filterfeld_CaptionClick(platform::Eingabefeld* feld)
{
    // Finds the row of fields the clicked one belongs to and gives its value to all of that row. A
    // click on the minimum of EZ 3 holding 2 asks for 2 in all ten minima, each within its own
    // bounds, and textChanged carries the results to the model. The min and max of the two count
    // frames belong to no such row, so a click on their captions changes nothing.
    for (auto* reihe : {&ezMin_, &ezMax_})
        if (std::find(reihe->begin(), reihe->end(), feld) != reihe->end())
            for (auto* f : *reihe)
                f->setText(feld->text());
    for (auto* reihe : {&dekMin_, &dekMax_})
        if (std::find(reihe->begin(), reihe->end(), feld) != reihe->end())
            for (auto* f : *reihe)
                f->setText(feld->text());
}

// ---------------------------------------------------------------- type boxes

void frmKenoType::typGeklickt(int i, bool an)
{
    // The model decides what the click means, anzeigen() shows it, and the count is entered last,
    // so that the selection applies to the text just written.
    modell_.typKlick(i, an);
    anzeigen();
    anzahlBetreten(i);
}

void frmKenoType::anzahlBetreten(int i)
{
    // A count of 0 stays selected, so that the next digit replaces it.
    QLineEdit* e = txtAnzTipps_[i];
    if (Val(modell_.typ(i).anzahl) == 0)
        e->selectAll();
    // On a window not yet shown, setFocus() would decide which field has the focus when it opens.
    if (isVisible())
        e->setFocus();
}

// ---------------------------------------------------------------- commands

void frmKenoType::cmdButton_Click(int Index)
{
    // Runs a command by its button number as if clicked, but not during a run. A number without a
    // command, such as 1, does nothing.
    if (laeuft())
        return;
    for (const platform::Knopf& k : knopfTabelle())
        if (k.index == Index && k.klick)
            k.klick();
}

void frmKenoType::weiter()
{
    // Without a tip file there is nothing to fill the main window's grid with.
    if (!TippDatei.isEmpty())
        hauptfenster::Grid1_fill(TippDatei);
    close();
}

void frmKenoType::zurueck()
{
    close();
    hauptfenster::Zahlenauswahl_Zeigen();
}

void frmKenoType::loeschen()
{
    // The ticked types are noted before the reset, because afterwards the model may no longer tell
    // which they were. Each count is then entered in turn and the last keeps the focus: with types
    // 3 and 7 ticked, that is the field of type 7.
    std::vector<int> gewaehlt;
    for (int i = 0; i < Modell::Typen; ++i)
        if (modell_.typ(i).gewaehlt)
            gewaehlt.push_back(i);
    modell_.loeschen();
    anzeigen();
    for (int i : gewaehlt)
        anzahlBetreten(i);
}

void frmKenoType::umordnen()
{
    modell_.umordnen();
    // The caption of button 5 comes from the model too and is renewed here.
    anzeigen();
}

// Takes the order from the model, asks and checks, runs it in the background and shows the
// outcome. Each way out passes through laufEnde(), so that the cancel button does not stay
// enabled.
void frmKenoType::berechnen()
{
    knoepfe_[1]->setEnabled(true);
    // The order is taken once, and the generator gets this object, not the controls or the model.
    const Modell::Lauf auftrag = modell_.laufVorbereiten(TippDatei);
    anzeigen();
    if (auftrag.auftraege.empty())
        return laufEnde();
    if (TippDatei.trimmed().isEmpty()) {
        ShowMsgBox(KeineTippdateiText(), vbCritical, KeineTippdateiTitel());
        return laufEnde();
    }
    // The questions come before the run: the list's rows stay or go once for the whole run.
    if (auftrag.gleichverteilt)
        Ask_TipplisteLoeschen(TippDatei, [] { hauptfenster::Close4Replace(); });
    // Comes after the question about the old list, so the room of a deleted list already counts as
    // free, and before the first row is written, so a lack of room leaves no half-finished run.
    if (const Ergebnis platz = TippListenSchreiber::platzPruefen(TippDatei, auftrag.zeilen); !platz) {
        ShowMsgBox(platz.grund, vbCritical, QStringLiteral("Kenotyp und Tippanzahl"));
        return laufEnde();
    }

    // Declared outside the block, because the result is needed after the runner has gone.
    ErgebnisMit<qint64> e;
    {
        // The block around it ends the runner before anzeigen() asks laeuft() and before a message
        // opens. Button 1 is the one that cancels, and the two frames are handed over as parts of
        // the window the run concerns.
        platform::LangerBefehlTeile t = knoepfe_.teile(this, 1, {sevFrame1_, sevFrame2_});
        t.balken = sevProgressBar1_;
        t.panel = Panel(3);
        t.sanduhr = true;
        platform::LangerBefehl lauf(t);
        // Capturing by reference works because the call delivers the result, so auftrag is still
        // there while the generator reads it.
        e = lauf.imHintergrund([&](const platform::Progress& p) { return Typen_Generieren(auftrag.auftraege, p); });
    }
    // A run that stopped on "Ab&brechen" says so, with the rows the list now holds.
    modell_.laufBeendet(e);
    anzeigen();
    Panel(3)->setToolTip(QStringLiteral("Anzahl der aktuell im Tipp enthalten Tippreihen"));
    if (e.istFehler())
        ShowMsgBox(e.grund, vbExclamation, QStringLiteral("Kenotyp und Tippanzahl"));
    laufEnde();
}

void frmKenoType::laufEnde()
{
    // Overrides what anzeigen() just set: the same order cannot be started again straight away,
    // but only after some input has led to another anzeigen().
    knoepfe_[3]->setEnabled(false);
    knoepfe_[1]->setEnabled(false);
    // The button pressed has just been disabled and cannot keep the focus, so it goes to
    // "&Weiter".
    knoepfe_[0]->setFocus();
}

// ---------------------------------------------------------------- systems

void frmKenoType::flbSysteme_Click()
{
    // The row is -1 when none is current; there is then no system to ask the model about.
    const int zeile = flbSysteme_->currentRow();
    if (zeile < 0)
        return;
    lstInfo_->clear();
    // One call does two things: the model notes the system as chosen and returns its info lines.
    // anzeigen() below then enables the button that uses it.
    lstInfo_->addItems(modell_.systemWaehlen(zeile));
    lstInfo_->setEnabled(true);
    anzeigen();
    Sanduhr(false);
}

void frmKenoType::cmdSystem_Click()
{
    if (laeuft())
        return;
    // An empty name means the model has no system to use.
    const QString name = modell_.systemNehmen();
    if (name.isEmpty())
        return;
    anzeigen();
    Sanduhr(true);
    SystemUi ui;
    // The text goes to the model as well as to the panel, because the next anzeigen() fills the
    // panel from there and would otherwise bring back the old status.
    ui.status = [this](const QString& s) {
        modell_.statusSetzen(s);
        Panel(3)->setText(s);
        if (s.startsWith(QLatin1String("Status: ")))
            Panel(3)->setToolTip(QStringLiteral("Anzahl der aktuell im Tipp enthalten Tippreihen"));
    };
    // Called when the file was given another name. Model and list row both take it over, so that
    // the next use looks for the file as it is now called.
    ui.umbenannt = [this](const QString& neu) {
        modell_.systemUmbenannt(neu);
        flbSysteme_->item(modell_.system())->setText(neu);
    };
    ui.freigeben = [] { hauptfenster::Close4Replace(); };
    // Works on this thread and returns when finished, so the callbacks may refer to the window and
    // ui. It reports failures itself and returns normally, and the hourglass below goes off either
    // way.
    System_verwenden(modell_.systemOrdner(), name, modell_.wahlzahlen(), TippDatei, ui);
    Sanduhr(false);
}

// ---------------------------------------------------------------- the questions of the commands

bool Ask_TipplisteLoeschen(const QString& pfad, const std::function<void()>& freigeben)
{
    // The result is true when the user chose to delete, false when there was no path, no row to
    // ask about, or the rows are to stay.
    if (pfad.trimmed().isEmpty())
        return false;
    const qint64 r = recordCount(pfad, TippSatz::Size);
    if (r <= 0)
        return false;
    const QString text = QStringLiteral("Der aktuelle Tipp enthält bereits ") + formatAnzahl(r)
                         + QStringLiteral(" Tippreihen\r\nMöchten Sie diese Tippreihen vorher löschen oder die neuen Tippreihen anhängen?");
    // The two buttons carry other captions than their values suggest: Yes reads "&Anhängen" and No
    // reads "&Löschen". Hence vbNo deletes, and every other answer leaves the list untouched.
    const int antwort = ShowCheckMsgBox(text, vbYesNo + vbQuestion, QStringLiteral("Tippliste ist nicht leer"), QString(), nullptr,
                                        QStringLiteral("&Anhängen"), QStringLiteral("&Löschen"));
    if (antwort != vbNo)
        return false;
    // Has to come before the removal: on Windows a file that is still open elsewhere in the
    // program usually cannot be deleted.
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
    // Exactly "TXT" is changed, so "A.TXT" becomes "A.txt" while "A.Txt" stays. If renaming fails,
    // the work goes on under the old name; the path is therefore formed after this step.
    if (punkt >= 0 && name.mid(punkt + 1) == QLatin1String("TXT")) {
        const QString klein = name.left(punkt + 1) + QStringLiteral("txt");
        if (SystemUmbenennen(ordner, name, klein)) {
            name = klein;
            if (ui.umbenannt)
                ui.umbenannt(name);
        }
    }
    const QString path = QDir(ordner).filePath(name);

    // Read, check and build rows: all three happen before the tip list is touched, so a system
    // that fails here leaves the existing list as it was.
    const ErgebnisMit<Systemdatei> datei = SystemLesen(path);
    if (!datei) {
        ShowMsgBox(abbruchText + QStringLiteral("\r\n") + datei.grund, vbCritical, abbruchTitel);
        return;
    }
    // The finding is a plain text: this one wording lets the system through, any other stops it
    // and becomes the title of the message. Its wording in Check_SystemDatei() and here must stay
    // the same.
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

    // Deleting cannot be taken back, so the question comes after every check that could refuse the
    // system. The room is checked afterwards, when a deleted list has already made way.
    Ask_TipplisteLoeschen(tippDatei, ui.freigeben);
    // One message for each row that is too long; the system is still used.
    for (qint64 nr : zeilen->langeZeilen)
        ShowMsgBox(QStringLiteral("das System enthält in Zeile ") + QString::number(nr)
                       + QStringLiteral(" mehr als 10 Zahlen.\r\nAus dieser Zeile werden nur die ersten 10 Zahlen berücksichtigt."),
                   vbInformation, QStringLiteral("Fehlerhaftes Keno-System"));

    if (const Ergebnis platz = TippListenSchreiber::platzPruefen(tippDatei, static_cast<int64_t>(zeilen->saetze.size()));
        !platz) {
        ShowMsgBox(platz.grund, vbCritical, abbruchTitel);   // a full disk, not a faulty system file
        return;
    }
    // The callbacks are optional and each is tested before its call, so the function also works
    // for a caller that shows no status.
    if (ui.status)
        ui.status(QStringLiteral("erstelle Tippreihen, BITTE WARTEN"));
    const ErgebnisMit<qint64> geschrieben = SystemZeilenAnhaengen(tippDatei, zeilen->saetze);
    if (!geschrieben) {
        ShowMsgBox(geschrieben.grund, vbCritical, abbruchTitel);
        return;
    }
    // cmdSystem_Click() recognises the final count by the beginning "Status: " and then sets the
    // panel's tool tip; both places need the same wording.
    if (ui.status)
        ui.status(QStringLiteral("Status: ") + formatAnzahl(*geschrieben) + QStringLiteral(" Tippreihen"));

    // Any entry but "No" lets the closing message appear.
    if (ReadINI(QStringLiteral("Programm"), QStringLiteral("Systemauswahl_melden"), QString(), IniDatei) == QLatin1String("No"))
        return;
    bool nichtMehr = false;
    ShowCheckMsgBox(QStringLiteral("Es wurden ") + formatAnzahl(static_cast<qint64>(zeilen->saetze.size()))
                        + QStringLiteral(" Tippreihen zur aktuellen Tippdatei hinzugefügt."),
                    vbInformation, QStringLiteral("Garantiesystem verwenden"), QStringLiteral("Diese Info künftig nicht mehr anzeigen"),
                    &nichtMehr);
    // Stores the "No" that the test above finds at the next use.
    if (nichtMehr)
        platform::WritePrivateProfileString(QStringLiteral("Programm"), QStringLiteral("Systemauswahl_melden"),
                                            QStringLiteral("No"), IniDatei);
}
