/*
 * Builds and runs the dialog in which ten number groups with min. and max. limits, a KENO type and
 * optional step fields steer the filtering of tip rows. The rules and values live in modell_:
 * field changes and clicks are passed to it, and the zeige functions copy its state back into the
 * controls. Clicks on labels, hovering and focus changes arrive through eventFilter, which calls
 * the handler that fits. filtern hands the model's work to a runner that locks the inputs and
 * shows progress, then shows the model's final state.
 */
#include "selection/frmGruppenspiel.h"

#include "core/globals.h"
#include "core/modLAND.h"
#include "core/modSevMsgbox.h"
#include "core/modSubroutinen_ui.h"
#include "core/modZiehungen.h"
#include "core/formate.h"
#include "platform/fensterplatz_ui.h"
#include "platform/eingabe_ui.h"
#include "platform/eingabefeld_ui.h"
#include "platform/farben_ui.h"
#include "platform/langerbefehl_ui.h"
#include "platform/sound.h"
#include "platform/statusleiste_ui.h"
#include "platform/tooltip.h"
#include "platform/twips_ui.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

using namespace auswahl;

namespace {

// What a quick-input label shows: its caption, its background as a colour number for VbFarbe, and
// its tooltip.
struct Sequenz {
    QString caption;
    unsigned farbe;
    QString tipp;
};

// Pads to two digits, 7 becoming "07", so that the captions line up in the fixed-width font.
QString zwei(int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); }

// Describes quick-input set n for display. A click passes just n to the model, so the order of the
// ranges here must match the model's numbering; the caption itself is not parsed.
Sequenz sequenz(int n)
{
    // Sets 0 to 9: set 0 gives 01-11-21, set 9 gives 10-20-30, whose final digit is 10 % 10 = 0.
    if (n <= 9) {
        const int d = n + 1;
        return {zwei(d) + u'-' + zwei(d + 10) + u'-' + zwei(d + 20), 0xC0FFFF,
                QStringLiteral("Endziffern %1").arg(d % 10)};
    }
    // Sets 10 to 16: set 10 gives a = 1 and 01-10, set 16 gives a = 61 and 61-70.
    if (n <= 16) {
        const int a = (n - 10) * 10 + 1;
        return {zwei(a) + u'-' + zwei(a + 9), 0xC0E0FF, QStringLiteral("Dekade %1-%2").arg(a).arg(a + 9)};
    }
    // Sets 17 to 26, in steps of nine: set 17 has base 1 and reads 01-10-19-28, set 26 has base 10
    // and reads 10-19-28-37.
    if (n <= 26) {
        const int b = n - 16;
        return {zwei(b) + u'-' + zwei(b + 9) + u'-' + zwei(b + 18) + u'-' + zwei(b + 27), 0xC0FFC0,
                QStringLiteral("Quersummensequenz Basis %1").arg(b)};
    }
    // Sets 27 to 36, seven numbers in a row each: set 27 gives r = 1 and 01-07, set 36 gives r =
    // 10 and 64-70.
    if (n <= 36) {
        const int r = n - 26;
        // Some of these tips end with a blank.
        const bool blank = r == 1 || (r >= 4 && r <= 7);
        return {zwei(7 * r - 6) + u'-' + zwei(7 * r), 0xFFFFC0,
                QStringLiteral("Reihe %1 (Septide %1)").arg(r) + (blank ? QStringLiteral(" ") : QString())};
    }
    // Sets 37 to 43, in steps of seven: set 37 reads 01-08-15, set 43 reads 07-14-21.
    if (n <= 43) {
        const int c = n - 36;
        return {zwei(c) + u'-' + zwei(c + 7) + u'-' + zwei(c + 14), 0xFFC0FF, QStringLiteral("Spalte %1").arg(c)};
    }
    switch (n) {
    case 44:
        return {QStringLiteral("02-04-06-08-10-12"), 0xFFC0C0, QStringLiteral("gerade Zahlen")};
    case 45:
        return {QStringLiteral("01-03-05-07-09-11"), 0xFFC0C0, QStringLiteral("ungerade Zahlen")};
    case 46:
        return {QStringLiteral("01-02-03-05-07-11"), 0xFFC0C0, QStringLiteral("Primzahlen")};
    case 47:
        return {QStringLiteral("01-02-03-05-08-13"), 0xFFC0C0, QStringLiteral("Zahlensequenz nach Fibonacci")};
    default:
        return {QStringLiteral("letzte Ziehung"), 0xFFC0C0, QString()};
    }
}

// Columns of the quick-input labels: first set, left and width in twips.
struct Spalte {
    int erste, links, breite;
};
// The first sets must ascend from 0, because a column ends just before the next one begins: the
// first holds sets 0 to 4, the second 5 to 9. The last runs up to GruppenspielModell::kSaetze - 1.
constexpr Spalte kSpalten[11] = {{0, 180, 855},   {5, 1080, 855},   {10, 2040, 555}, {15, 2640, 555},
                                 {17, 3300, 1200}, {22, 4560, 1200}, {27, 5880, 555}, {32, 6480, 555},
                                 {37, 7140, 855},  {42, 8040, 855},  {44, 9000, 1875}};

constexpr unsigned kMarkiert = 0xC0FFFF;
constexpr unsigned kWeiss = 0xFFFFFF;

// Child widgets such as labels do not fill their Window colour by themselves, hence the autofill.
// Text fields paint their inside with the Base role, so zeigeMarke passes that one.
void setzeHintergrund(QWidget* w, const QColor& c, QPalette::ColorRole rolle = QPalette::Window)
{
    QPalette p = w->palette();
    p.setColor(rolle, c);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

} // namespace
frmGruppenspiel::frmGruppenspiel(QWidget* parent) : QDialog(parent), modell_(KenoSortDatPfad())
{
    setObjectName(QStringLiteral("frmGruppenspiel"));
    // The four builders come first, since zeigen and farben below reach into the group fields,
    // frames, progress bar, buttons and status bar without checking that they exist.
    gruppenAnlegen();
    schnellEingabeAnlegen();
    leisteAnlegen();
    statusAnlegen();
    // Load
    setWindowTitle(QStringLiteral("KENO-Tippwerk Gruppenspiel - ") + TippDatei.section(QLatin1Char('/'), -1));
    SetXPIcon(this);
    sevProgressBar1_->setValue(0);
    zeigen();
    platform::FensterZentrieren(this, QSize(platform::twipsToPixelsX(11880, this), platform::twipsToPixelsY(7395, this)));
    farben();
}

frmGruppenspiel::~frmGruppenspiel() = default;

// ====================================================================== controls

void frmGruppenspiel::gruppenAnlegen()
{
    auto X = [this](double tw) { return platform::twipsToPixelsX(tw, this); };
    auto Y = [this](double tw) { return platform::twipsToPixelsY(tw, this); };
    auto platz = [&](QWidget* w, int l, int t, int b, int h) { w->setGeometry(X(l), Y(t), X(b), Y(h)); };
    QFont courier(QStringLiteral("Courier New"));
    courier.setStyleHint(QFont::TypeWriter);
    courier.setPointSizeF(9.75);
    QFont courierFett = courier;
    courierFett.setBold(true);

    const struct {
        QLabel** label;
        const char* name;
        const char* text;
        const QFont& schrift;
        int links, breite;
    } ueberschriften[] = {
        {&Label1_, "Label1", "Gruppen - bitte nur Zahlen, durch Leerzeichen getrennt eingeben", courier, 480, 9855},
        {&Label2_[0], "Label2(0)", "min.", courierFett, 10620, 600},
        {&Label2_[1], "Label2(1)", "max.", courierFett, 11220, 600},
    };
    for (const auto& u : ueberschriften) {
        *u.label = new QLabel(QString::fromUtf8(u.text), this);
        (*u.label)->setObjectName(QString::fromLatin1(u.name));
        (*u.label)->setFont(u.schrift);
        platz(*u.label, u.links, 240, u.breite, 255);
    }

    QFont buchstabe = font();
    buchstabe.setPointSize(12);
    buchstabe.setBold(true);
    for (int g = 0; g < 10; ++g) {
        // Rows lie 400 twips apart: A at 500, J at 500 + 3600 = 4100. J ends at 4415, just above
        // the quick-input frame at 4560.
        const int top = 500 + 400 * g;
        const QChar letter(QLatin1Char(static_cast<char>('A' + g)));
        lblGroup_[g] = new QLabel(QString(letter), this);
        lblGroup_[g]->setObjectName(QStringLiteral("lblGroup(%1)").arg(g));
        lblGroup_[g]->setFont(buchstabe);
        lblGroup_[g]->setToolTip(QStringLiteral("ein Klick auf den Buchstaben löscht die Gruppe ") + letter);
        // A QLabel has no clicked signal, so the click that clears the group is picked up in
        // eventFilter.
        lblGroup_[g]->installEventFilter(this);
        platz(lblGroup_[g], 180, top, 255, 315);

        txtGroup_[g] = new QLineEdit(this);
        txtGroup_[g]->setObjectName(QStringLiteral("txtGroup(%1)").arg(g));
        InstallKeyAsciiFilter(txtGroup_[g], 0, 9, 8, 32, QLatin1Char(' '));
        txtGroup_[g]->installEventFilter(this);
        platz(txtGroup_[g], 480, top, 9855, 315);
        // textChanged fires for typing and for setText alike, so the model also hears texts that
        // zeigeZeile writes.
        connect(txtGroup_[g], &QLineEdit::textChanged, this, [this, g](const QString& t) { modell_.setzeGruppe(g, t); });

        // Lets one loop fill both member arrays; the connections below it need both fields of the
        // row.
        QLineEdit** felder[2] = {txtMin_, txtMax_};
        for (int j = 0; j < 2; ++j) {
            QLineEdit* e = new QLineEdit(this);
            e->setObjectName(QStringLiteral("%1(%2)").arg(j == 0 ? QStringLiteral("txtMin") : QStringLiteral("txtMax")).arg(g));
            e->setAlignment(Qt::AlignCenter);
            e->setMaxLength(2);
            InstallKeyAsciiFilter(e, 0, 9, 8, 8);
            platform::TextBeimBetretenWaehlen(e);
            e->installEventFilter(this);
            platz(e, j == 0 ? 10620 : 11220, top, 375, 315);
            felder[j][g] = e;
        }
        // min goes through a handler that writes the model's value back while the player types.
        // max is merely passed on, and its row is shown again when the field is left.
        connect(txtMin_[g], &QLineEdit::textChanged, this, [this, g] { txtMin_Change(g); });
        connect(txtMax_[g], &QLineEdit::textChanged, this, [this, g](const QString& t) { modell_.setzeMax(g, t); });
    }
}

void frmGruppenspiel::schnellEingabeAnlegen()
{
    auto X = [this](double tw) { return platform::twipsToPixelsX(tw, this); };
    auto Y = [this](double tw) { return platform::twipsToPixelsY(tw, this); };
    sevFrame2_ = new QGroupBox(QStringLiteral("Schnelleingabe-Optionen (klicken Sie auf die gewünschte Gruppe und danach auf die gewünschte Zahlensequenz)"), this);
    sevFrame2_->setObjectName(QStringLiteral("sevFrame2"));
    // Tracking is needed on the frame and on each label, or Qt reports moves only while a button
    // is held and the bold highlight would not follow the mouse.
    sevFrame2_->setMouseTracking(true);
    sevFrame2_->installEventFilter(this);
    sevFrame2_->setGeometry(X(480), Y(4560), X(11115), Y(1575));
    QFont klein(QStringLiteral("Courier New"));
    klein.setStyleHint(QFont::TypeWriter);
    klein.setPointSizeF(8.25);
    for (int s = 0; s < 11; ++s) {
        // The last column has no successor to take its end from. Column 0 ends at 5 - 1 = 4.
        const int letzte = s == 10 ? GruppenspielModell::kSaetze - 1 : kSpalten[s + 1].erste - 1;
        for (int n = kSpalten[s].erste; n <= letzte; ++n) {
            const Sequenz q = sequenz(n);
            auto* l = new QLabel(q.caption, sevFrame2_);
            l->setObjectName(QStringLiteral("lblSequenz(%1)").arg(n));
            l->setFont(klein);
            l->setToolTip(q.tipp);
            l->setMouseTracking(true);
            l->setAlignment(Qt::AlignCenter);
            setzeHintergrund(l, VbFarbe(q.farbe));
            l->installEventFilter(this);
            // The row is the distance from the column's first set: set 20 in the column starting
            // at 17 lies at 300 + 240 * 3 = 1020 twips.
            l->setGeometry(X(kSpalten[s].links), Y(300 + 240 * (n - kSpalten[s].erste)), X(kSpalten[s].breite), Y(195));
            lblSequenz_[n] = l;
        }
    }
}

void frmGruppenspiel::leisteAnlegen()
{
    auto X = [this](double tw) { return platform::twipsToPixelsX(tw, this); };
    auto Y = [this](double tw) { return platform::twipsToPixelsY(tw, this); };
    picButtons_ = new QWidget(this);
    picButtons_->setObjectName(QStringLiteral("picButtons"));
    picButtons_->setGeometry(X(120), Y(6240), X(11595), Y(735));
    sevFrame1_ = new QGroupBox(QStringLiteral("KENO-Typ festlegen"), picButtons_);
    sevFrame1_->setObjectName(QStringLiteral("sevFrame1"));
    sevFrame1_->setGeometry(X(60), Y(60), X(6675), Y(675));
    QFont fett = font();
    fett.setBold(true);
    // Each option as wide as its mark and caption need, so "6", "8", "9" and "10" show whole,
    // side by side from the designed left edge. The step and start fields follow them; the
    // frame that shows them ends before the progress bar and "&Filtern" (at 6840 twips), so
    // they share the room left there, at most their designed width each.
    int x = X(180);
    for (int i = 0; i < 9; ++i) {
        optTyp_[i] = new QRadioButton(QString::number(i + 2), sevFrame1_);
        optTyp_[i]->setObjectName(QStringLiteral("optTyp(%1)").arg(i));
        optTyp_[i]->setFont(fett);
        connect(optTyp_[i], &QRadioButton::clicked, this, [this, i] { optTyp_Click(i); });
        const QSize h = optTyp_[i]->sizeHint();
        optTyp_[i]->setGeometry(x, Y(300), h.width(), std::max(Y(255), h.height()));
        x += h.width() + X(15);
    }
    // The designed width is the minimum; with a wide font the options push the frame's edge, and
    // with it the step fields, further right.
    frameSchmal_ = std::max(X(4635), x + X(105));
    const int stepLinks = frameSchmal_ + X(45);   // wholly outside the narrow frame
    // Both limits are measured in the frame's own coordinates: 6840 - 120 - 60 = 6660 twips,
    // slightly less than the designed 6675, so the first bound only matters if the frame is moved
    // left.
    frameBreit_ = std::min(X(6675), X(6840 - 60 - 60) - sevFrame1_->x());
    // Two fields share the rest, less the right margin and the gap between them. In twips, before
    // rounding: a narrow frame of 4635 leaves (6660 - 90 - 4680 - 60) / 2 = 915, capped at 855;
    // one of 5000 leaves 732.
    const int stepBreite = std::min(X(855), (frameBreit_ - X(90) - stepLinks - X(60)) / 2);
    for (int i = 0; i < 2; ++i) {
        txtStep_[i] = new QLineEdit(sevFrame1_);
        txtStep_[i]->setObjectName(QStringLiteral("txtStep(%1)").arg(i));
        txtStep_[i]->setMouseTracking(true);
        txtStep_[i]->installEventFilter(this);
        InstallKeyAsciiFilter(txtStep_[i], 0, 9, 8, 8);
        txtStep_[i]->setGeometry(stepLinks + i * (stepBreite + X(60)), Y(300), stepBreite, Y(255));
    }
    connect(txtStep_[0], &QLineEdit::textChanged, this, [this](const QString& t) { modell_.setzeSchritt(t); });
    connect(txtStep_[1], &QLineEdit::textChanged, this, [this](const QString& t) { modell_.setzeStart(t); });

    sevProgressBar1_ = new QProgressBar(picButtons_);
    sevProgressBar1_->setObjectName(QStringLiteral("sevProgressBar1"));
    sevProgressBar1_->setTextVisible(false);
    sevProgressBar1_->setGeometry(X(6840), 0, X(4755), Y(255));
    platform::balkenNurBeiFortschritt(sevProgressBar1_);
    // The first value is the button's index, on which other code relies: zeigeStatus enables 2 and
    // 1 by it, and filtern names 1 as the runner's cancel button.
    knoepfe_.bauen(picButtons_, {
        {2, QStringLiteral("&Filtern"), QStringLiteral("Filtern"),
         QStringLiteral("erstellt Tippreihen des gewählten Keno-Typs unter Verwendung der gewählten Gruppen und deren Vorgaben min./max."),
         [this] { filtern(); }},
        // A click outside a run does nothing; in a run the runner hears it.
        {1, QStringLiteral("Ab&brechen"), QStringLiteral("Abbrechen"), QStringLiteral("laufender Filteraktionen"), {}},
        {0, QStringLiteral("Schli&eßen"), QStringLiteral("Schließen"),
         QStringLiteral("des angezeigten Fensters Gruppenspiel und Rückkehr zum Hauptfenster"), [this] { close(); }},
    });
    // Indexed by button, so they run from right to left: button 0 ends at 10080 + 1515 = 11595,
    // the right edge of picButtons_.
    const int links[3] = {10080, 8460, 6840};
    for (int i = 0; i < 3; ++i)
        knoepfe_[i]->setGeometry(X(links[i]), Y(300), X(1515), Y(435));
}

void frmGruppenspiel::statusAnlegen()
{
    using platform::StatusPanel;
    // Panels are addressed from 1 in this order: 1 type, 2 combinations, 3 rows kept, 4 the
    // stretching status text, 5 the federal state, then date and time. Inserting one shifts the
    // numbers used in Form_Resize, zeigeTyp, zeigeStatus and standZeigen.
    StatusBar1_ = new platform::Statusleiste({
        {0, StatusPanel::Links, StatusPanel::Text, QStringLiteral("aktuell gewählter KENO-Typ")},
        {0, StatusPanel::Links, StatusPanel::Text, QStringLiteral("maximale Anzahl der Kombinationen")},
        {0, StatusPanel::Links, StatusPanel::Text, QStringLiteral(" Anzahl verbliebenerTippreihen nach der Filterung")},
        {0, StatusPanel::Dehnen},
        {0, StatusPanel::Rechts},
        {0, StatusPanel::Rechts, StatusPanel::Datum},
        {0, StatusPanel::Rechts, StatusPanel::Uhrzeit},
    }, this);
    StatusBar1_->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1_->setSizeGripEnabled(false);
}

QLabel* frmGruppenspiel::Panel(int index) const { return StatusBar1_->Panel(index); }

// ====================================================================== colours and size

void frmGruppenspiel::farben()
{
    // A scheme outside 0 to 2 leaves the colours as they are.
    if (Farbschema < 0 || Farbschema > 2)
        return;
    const QColor c = FensterFarbe(Farbschema);
    QWidget* flaechen[] = {this, sevFrame1_, sevFrame2_, picButtons_};
    for (QWidget* w : flaechen)
        setzeHintergrund(w, c);
    for (QRadioButton* o : optTyp_)
        setzeHintergrund(o, c);
}

void frmGruppenspiel::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    Form_Resize();
}

void frmGruppenspiel::changeEvent(QEvent* e)
{
    QDialog::changeEvent(e);
    if (e->type() == QEvent::WindowStateChange)
        Form_Resize();
}

void frmGruppenspiel::Form_Resize()
{
    farben();
    const int h = platform::twipsToPixelsY(390, this);
    // No layout manages the status bar, so it is put along the bottom edge by hand on each resize.
    StatusBar1_->setGeometry(0, height() - h, width(), h);
    if (isMinimized())
        return;
    Set_MinFormSize(this, 9600, 7200);
    Panel(5)->setText(LandKuerzel());
    StatusBar1_->setBreite(5, static_cast<int>(Bundesland.size() + 2) * 100);
    Panel(5)->setToolTip(QStringLiteral("Bundesland: ") + Bundesland);
}

void frmGruppenspiel::frameBreite(bool breit)
{
    // The step and start fields lie beyond the narrow frame; hidden there, Tab does not reach them.
    sevFrame1_->resize(breit ? frameBreit_ : frameSchmal_, sevFrame1_->height());
    for (QLineEdit* t : txtStep_)
        t->setVisible(breit);
}

// ====================================================================== showing the model

namespace {

// Writes only a differing text. setText would move the cursor to the end while the player types,
// and this check also ends the round trip from textChanged through the model and back.
void setzeText(QLineEdit* e, const QString& text)
{
    if (e->text() != text)
        e->setText(text);
}

} // namespace

// Copies row g from the model into its three fields. An empty tip leaves the previous tooltip in
// place.
void frmGruppenspiel::zeigeZeile(int g)
{
    setzeText(txtGroup_[g], modell_.gruppe(g));
    setzeText(txtMin_[g], modell_.min(g));
    setzeText(txtMax_[g], modell_.max(g));
    const QString tipp = modell_.zeilenTipp(g);
    if (!tipp.isEmpty())
        for (QLineEdit* e : {txtGroup_[g], txtMin_[g], txtMax_[g]})
            e->setToolTip(tipp);
}

void frmGruppenspiel::zeigeMarke()
{
    for (int g = 0; g < 10; ++g)
        setzeHintergrund(txtGroup_[g], VbFarbe(g == modell_.markiert() ? kMarkiert : kWeiss), QPalette::Base);
}

void frmGruppenspiel::zeigeTyp()
{
    frameBreite(modell_.schrittZeigen());
    setzeText(txtStep_[0], modell_.schritt());
    setzeText(txtStep_[1], modell_.start());
    // Type 0 means that none is chosen yet; the panels and the progress range then stay as they
    // are.
    if (modell_.KenoTyp() == 0)
        return;
    StatusBar1_->panelText(1, modell_.typText());
    StatusBar1_->panelText(2, modell_.kombinationenText());
    // The bar counts blocks, the same unit in which modell_.filtern reports its progress.
    sevProgressBar1_->setRange(0, modell_.typ().bloecke);
}

void frmGruppenspiel::zeigeStatus()
{
    // Written only on a change, which spares the panels needless updates.
    if (Panel(3)->text() != modell_.behaltenText())
        StatusBar1_->panelText(3, modell_.behaltenText());
    if (Panel(4)->text() != modell_.status())
        StatusBar1_->panelText(4, modell_.status());
    // The model decides which of the two can be used, so zeigeStatus must follow whatever begins
    // or ends a run.
    knoepfe_[2]->setEnabled(modell_.filternMoeglich());
    knoepfe_[1]->setEnabled(modell_.abbrechenMoeglich());
}

// Brings the whole window in line with the model; called after steps that may touch more than one
// row, such as quick input, a new type or a run.
void frmGruppenspiel::zeigen()
{
    for (int g = 0; g < 10; ++g)
        zeigeZeile(g);
    zeigeMarke();
    zeigeTyp();
    zeigeStatus();
}

void frmGruppenspiel::standZeigen()
{
    const GruppenspielModell::Stand s = modell_.stand();
    // A negative rank means there is no progress to show, and the panels keep their texts. Called
    // by the runner during a run, in place of the full zeigen.
    if (s.rang < 0)
        return;
    StatusBar1_->panelText(3, formatAnzahl(s.behalten));
    StatusBar1_->panelText(4, formatAnzahl(s.rang));
}

// ====================================================================== handlers

void frmGruppenspiel::txtGroup_GotFocus(int g)
{
    // A click on a sequence label names no group, so the model must remember the one entered last;
    // the coloured field shows the player which it is.
    modell_.markieren(g);
    zeigeMarke();
}

void frmGruppenspiel::txtGroup_LostFocus(int g)
{
    // The model may alter the row when it is left, so the fields are read back afterwards.
    modell_.gruppeVerlassen(g);
    zeigeZeile(g);
}

void frmGruppenspiel::txtMin_GotFocus(int g)
{
    modell_.minBetreten(g);
    zeigeMarke();
}

void frmGruppenspiel::txtMin_Change(int g)
{
    modell_.setzeMin(g, txtMin_[g]->text());
    // If the model took over something other than what was typed, this writes its value back and
    // fires textChanged once more; it ends as soon as field and model agree.
    setzeText(txtMin_[g], modell_.min(g));
}

void frmGruppenspiel::txtMax_LostFocus(int g)
{
    // The model checks the row on leaving max. A complaint is shown first, then the row as the
    // model now holds it.
    const Ergebnis e = modell_.maxVerlassen(g);
    if (e.istFehler())
        ShowPlainMsgBox(e.grund, vbInformation, e.titel);
    zeigeZeile(g);
}

void frmGruppenspiel::lblGroup_Click(int g)
{
    modell_.gruppeLeeren(g);
    zeigeZeile(g);
}

void frmGruppenspiel::lblSequenz_Click(int n)
{
    if (modell_.schnellEingabe(n).istFehler())
        platform::beep();
    // Shown after a refusal as well, so that the window matches the model in either case.
    zeigen();
}

void frmGruppenspiel::lblSequenz_MouseMove(int n)
{
    QFont f = lblSequenz_[n]->font();
    f.setBold(true);
    lblSequenz_[n]->setFont(f);
}

void frmGruppenspiel::sevFrame2_MouseMove()
{
    // The frame is not told which label was bold, so it resets them all.
    for (QLabel* l : lblSequenz_) {
        QFont f = l->font();
        f.setBold(false);
        l->setFont(f);
    }
}

void frmGruppenspiel::optTyp_Click(int index)
{
    // Option 0 stands for type 2 and option 8 for type 10, as in the captions. The bar goes back
    // to 0 because a new type brings its own number of blocks.
    modell_.typWaehlen(index + 2);
    sevProgressBar1_->setValue(0);
    zeigen();
}

void frmGruppenspiel::txtStep_LostFocus()
{
    // One handler serves both fields; zeigeTyp then shows step and start as the model left them
    // and sets the frame's width again.
    modell_.schrittVerlassen();
    zeigeTyp();
}

void frmGruppenspiel::txtStep_MouseMove()
{
    // Built on hovering, since the second part comes from the model and can change between two
    // visits.
    txtStep_[0]->setToolTip(platform::ToolTipText(QStringLiteral("Schrittweite zwischen den Tippreihen"), modell_.schrittTipp()));
    txtStep_[1]->setToolTip(platform::ToolTipText(QStringLiteral("ID der ersten Ziehung"), modell_.startTipp()));
}

// ====================================================================== events

// A field is left by the player only when the focus goes to another control of this window
// while no run is under way: a run disabling the fields one by one moves the focus through
// them, and a switch to another window or a popup leaves the field where it is.
bool frmGruppenspiel::spielerVerlaesst(const QObject* feld, const QEvent* e) const
{
    // A field that is being disabled also loses the focus, which must not count as the player
    // leaving it.
    if (platform::LangerBefehl::laeuft(this) || !static_cast<const QWidget*>(feld)->isEnabled())
        return false;
    // The cast to QFocusEvent holds only for focus events; eventFilter tests for FocusOut before
    // it calls this.
    const Qt::FocusReason grund = static_cast<const QFocusEvent*>(e)->reason();
    return grund != Qt::ActiveWindowFocusReason && grund != Qt::PopupFocusReason;
}

// Watches the controls and calls the matching handler. The branches for known controls return
// false, so the control still gets the event: a field must see its own focus events to show its
// cursor.
bool frmGruppenspiel::eventFilter(QObject* o, QEvent* e)
{
    const QEvent::Type typ = e->type();
    const bool herein = typ == QEvent::FocusIn;
    const bool hinaus = typ == QEvent::FocusOut && spielerVerlaesst(o, e);
    const bool ueber = typ == QEvent::MouseMove || typ == QEvent::Enter;
    const bool klick = typ == QEvent::MouseButtonRelease;
    for (int g = 0; g < 10; ++g) {
        if (o == txtGroup_[g]) {
            if (herein)
                txtGroup_GotFocus(g);
            else if (hinaus)
                txtGroup_LostFocus(g);
            return false;
        }
        // min has no branch for leaving, because txtMin_Change has already settled its value with
        // each change.
        if (o == txtMin_[g]) {
            if (herein)
                txtMin_GotFocus(g);
            return false;
        }
        if (o == txtMax_[g]) {
            if (hinaus)
                txtMax_LostFocus(g);
            return false;
        }
        if (o == lblGroup_[g]) {
            if (klick)
                lblGroup_Click(g);
            return false;
        }
    }
    if (o == txtStep_[0] || o == txtStep_[1]) {
        if (hinaus)
            txtStep_LostFocus();
        else if (ueber)
            txtStep_MouseMove();
        return false;
    }
    // Just the move is taken here; other events of the frame go on to the base class.
    if (o == sevFrame2_ && typ == QEvent::MouseMove) {
        sevFrame2_MouseMove();
        return false;
    }
    for (int n = 0; n < GruppenspielModell::kSaetze; ++n) {
        if (o != lblSequenz_[n])
            continue;
        if (ueber)
            lblSequenz_MouseMove(n);
        else if (klick)
            lblSequenz_Click(n);
        return false;
    }
    return QDialog::eventFilter(o, e);
}

void frmGruppenspiel::closeEvent(QCloseEvent* e)
{
    // Makes sure the hourglass cursor does not outlast the window.
    Sanduhr(false);
    QDialog::closeEvent(e);
}

// ====================================================================== the run

// A run fills the list from its first record: a list that holds rows is replaced only when the
// player says so.
bool frmGruppenspiel::listeErsetzen()
{
    // An empty question means there is nothing to ask. Otherwise the second button, "&Abbrechen",
    // is the default, so a hasty Enter does not replace the list.
    const QString frage = modell_.ersetzenFrage(TippDatei);
    return frage.isEmpty()
           || ShowCheckMsgBox(frage, vbYesNo + vbQuestion + vbDefaultButton2, QStringLiteral("Tippliste ist nicht leer"),
                              QString(), nullptr, QStringLiteral("&Ersetzen"), QStringLiteral("&Abbrechen"))
                  == vbYes;
}

void frmGruppenspiel::filtern()
{
    // The question comes first: after a "no", laufBeginnen is not called and the model stays
    // outside a run.
    if (!listeErsetzen() || !modell_.laufBeginnen())
        return;
    // Shows the state of the begun run, including which buttons can be used, before the work
    // starts.
    zeigen();
    // Declared outside the block so that it outlives the runner; the block ends the runner and the
    // input watch before a message appears and the window is shown anew.
    ErgebnisMit<int64_t> erg;
    {
        // picButtons_ itself is not in the list, as disabling it would also disable the cancel
        // button it holds. sevFrame1_ is locked with its options and step fields.
        std::vector<QWidget*> sperren = {sevFrame1_, sevFrame2_};
        for (int g = 0; g < 10; ++g)
            sperren.insert(sperren.end(), {lblGroup_[g], txtGroup_[g], txtMin_[g], txtMax_[g]});
        platform::LangerBefehlTeile teile = knoepfe_.teile(this, 1, std::move(sperren));
        teile.balken = sevProgressBar1_;
        teile.sanduhr = true;
        teile.zeigen = [this] { standZeigen(); };
        platform::LangerBefehl lauf(teile);
        // After the runner, so that its look at the keys comes first: every key and click in
        // the window, "Ab&brechen" and Esc included, brings the question.
        platform::EingabeWache wache;
        // The inner callback is asked as the blocks progress: true goes on, false ends the
        // filtering. The captured references stay valid, since the call returns only with the
        // result.
        erg = lauf.imHintergrund([&](const platform::Progress& p) {
            return modell_.filtern(TippDatei, [&](qint64 block, qint64 bloecke) {
                // A stop that comes from the runner itself is obeyed without asking the player.
                if (!p(block, bloecke))
                    return false;
                if (!wache.eingabeWartet())
                    return true;
                // Handed to the runner and not shown directly, because Qt allows widgets only in
                // the GUI thread.
                const int antwort = lauf.rueckfrage([] {
                    const int a = ShowMsgBox(QStringLiteral("möchten Sie die Berechnung wirklich abbrechen?"),
                                             vbYesNo + vbQuestion, QStringLiteral("Abbruch durch Benutzer"));
                    MsgAntwort = QString::number(a);
                    return a;
                });
                if (antwort != vbYes)
                    return true;
                // Tells the runner about the cancel, while the false below stops the model; an
                // answer other than yes lets the calculation go on.
                lauf.abbrechen();
                return false;
            });
        });
    }
    if (erg.istFehler())
        ShowMsgBox(erg.grund, vbCritical, erg.titel);
    // Replaces the interim figures of standZeigen with the model's final ones and sets the
    // buttons, after success as after failure.
    zeigen();
}
