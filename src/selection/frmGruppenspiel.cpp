#include "selection/frmGruppenspiel.h"

#include "core/globals.h"
#include "core/modLAND.h"
#include "core/modSevMsgbox.h"
#include "core/modSubroutinen.h"
#include "core/modSubroutinen_ui.h"
#include "core/modTippSchreiber.h"
#include "core/modZiehungen.h"
#include "core/records.h"
#include "core/formate.h"
#include "core/recordtext.h"
#include "platform/fensterplatz_ui.h"
#include "platform/codec1252.h"
#include "platform/eingabe_ui.h"
#include "platform/eingabefeld_ui.h"
#include "platform/farben_ui.h"
#include "platform/langerbefehl_ui.h"
#include "platform/sound.h"
#include "platform/statusleiste_ui.h"
#include "platform/tooltip.h"
#include "platform/twips_ui.h"
#include "selection/modGruppenspiel.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScopedValueRollback>

#include <algorithm>

using namespace auswahl;

namespace {

using platform::CRLF;

struct Sequenz {
    QString caption;
    unsigned farbe;
    QString tipp;
};

QString zwei(int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); }

Sequenz sequenz(int n)
{
    if (n <= 9) {
        const int d = n + 1;
        return {zwei(d) + u'-' + zwei(d + 10) + u'-' + zwei(d + 20), 0xC0FFFF,
                QStringLiteral("Endziffern %1").arg(d % 10)};
    }
    if (n <= 16) {
        const int a = (n - 10) * 10 + 1;
        return {zwei(a) + u'-' + zwei(a + 9), 0xC0E0FF, QStringLiteral("Dekade %1-%2").arg(a).arg(a + 9)};
    }
    if (n <= 26) {
        const int b = n - 16;
        return {zwei(b) + u'-' + zwei(b + 9) + u'-' + zwei(b + 18) + u'-' + zwei(b + 27), 0xC0FFC0,
                QStringLiteral("Quersummensequenz Basis %1").arg(b)};
    }
    if (n <= 36) {
        const int r = n - 26;
        // Some of these tips end with a blank.
        const bool blank = r == 1 || (r >= 4 && r <= 7);
        return {zwei(7 * r - 6) + u'-' + zwei(7 * r), 0xFFFFC0,
                QStringLiteral("Reihe %1 (Septide %1)").arg(r) + (blank ? QStringLiteral(" ") : QString())};
    }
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
constexpr Spalte kSpalten[11] = {{0, 180, 855},   {5, 1080, 855},   {10, 2040, 555}, {15, 2640, 555},
                                 {17, 3300, 1200}, {22, 4560, 1200}, {27, 5880, 555}, {32, 6480, 555},
                                 {37, 7140, 855},  {42, 8040, 855},  {44, 9000, 1875}};

constexpr unsigned kMarkiert = 0xC0FFFF;
constexpr unsigned kWeiss = 0xFFFFFF;

void setzeHintergrund(QWidget* w, const QColor& c, QPalette::ColorRole rolle = QPalette::Window)
{
    QPalette p = w->palette();
    p.setColor(rolle, c);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

int64_t wert(const QLineEdit* e) { return static_cast<int64_t>(Val(e->text())); }

} // namespace

frmGruppenspiel::frmGruppenspiel(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmGruppenspiel"));
    anlegen();
    // Load
    setWindowTitle(QStringLiteral("KENO-Tippwerk Gruppenspiel - ") + TippDatei.section(QLatin1Char('/'), -1));
    SetXPIcon(this);
    frameBreite(false);
    sevProgressBar1_->setValue(0);
    sevProgressBar1_->hide();
    cmdButton_[2]->setEnabled(false);
    platform::FensterZentrieren(this, QSize(platform::twipsToPixelsX(11880, this), platform::twipsToPixelsY(7395, this)));
    farben();
}

frmGruppenspiel::~frmGruppenspiel() = default;

void frmGruppenspiel::anlegen()
{
    auto X = [this](double tw) { return platform::twipsToPixelsX(tw, this); };
    auto Y = [this](double tw) { return platform::twipsToPixelsY(tw, this); };
    auto platz = [&](QWidget* w, int l, int t, int b, int h) { w->setGeometry(X(l), Y(t), X(b), Y(h)); };
    QFont courier(QStringLiteral("Courier New"));
    courier.setStyleHint(QFont::TypeWriter);

    Label1_ = new QLabel(QStringLiteral("Gruppen - bitte nur Zahlen, durch Leerzeichen getrennt eingeben"), this);
    Label1_->setObjectName(QStringLiteral("Label1"));
    QFont f = courier;
    f.setPointSizeF(9.75);
    Label1_->setFont(f);
    platz(Label1_, 480, 240, 9855, 255);
    for (int i = 0; i < 2; ++i) {
        Label2_[i] = new QLabel(i == 0 ? QStringLiteral("min.") : QStringLiteral("max."), this);
        Label2_[i]->setObjectName(QStringLiteral("Label2(%1)").arg(i));
        QFont fb = f;
        fb.setBold(true);
        Label2_[i]->setFont(fb);
        platz(Label2_[i], i == 0 ? 10620 : 11220, 240, 600, 255);
    }

    QFont buchstabe = font();
    buchstabe.setPointSize(12);
    buchstabe.setBold(true);
    for (int g = 0; g < 10; ++g) {
        const int top = 500 + 400 * g;
        const QChar letter(QLatin1Char(static_cast<char>('A' + g)));
        lblGroup_[g] = new QLabel(QString(letter), this);
        lblGroup_[g]->setObjectName(QStringLiteral("lblGroup(%1)").arg(g));
        lblGroup_[g]->setFont(buchstabe);
        lblGroup_[g]->setToolTip(QStringLiteral("ein Klick auf den Buchstaben löscht die Gruppe ") + letter);
        lblGroup_[g]->installEventFilter(this);
        platz(lblGroup_[g], 180, top, 255, 315);

        txtGroup_[g] = new QLineEdit(this);
        txtGroup_[g]->setObjectName(QStringLiteral("txtGroup(%1)").arg(g));
        InstallKeyAsciiFilter(txtGroup_[g], 0, 9, 8, 32, QLatin1Char(' '));
        txtGroup_[g]->installEventFilter(this);
        setzeHintergrund(txtGroup_[g], VbFarbe(kWeiss), QPalette::Base);
        platz(txtGroup_[g], 480, top, 9855, 315);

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
        connect(txtMin_[g], &QLineEdit::textChanged, this, [this, g] { txtMin_Change(g); });
    }

    sevFrame2_ = new QGroupBox(QStringLiteral("Schnelleingabe-Optionen (klicken Sie auf die gewünschte Gruppe und danach auf die gewünschte Zahlensequenz)"), this);
    sevFrame2_->setObjectName(QStringLiteral("sevFrame2"));
    sevFrame2_->setMouseTracking(true);
    sevFrame2_->installEventFilter(this);
    platz(sevFrame2_, 480, 4560, 11115, 1575);
    QFont klein = courier;
    klein.setPointSizeF(8.25);
    for (int s = 0; s < 11; ++s) {
        const int letzte = s == 10 ? 48 : kSpalten[s + 1].erste - 1;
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
            platz(l, kSpalten[s].links, 300 + 240 * (n - kSpalten[s].erste), kSpalten[s].breite, 195);
            lblSequenz_[n] = l;
        }
    }

    picButtons_ = new QWidget(this);
    picButtons_->setObjectName(QStringLiteral("picButtons"));
    platz(picButtons_, 120, 6240, 11595, 735);
    sevFrame1_ = new QGroupBox(QStringLiteral("KENO-Typ festlegen"), picButtons_);
    sevFrame1_->setObjectName(QStringLiteral("sevFrame1"));
    platz(sevFrame1_, 60, 60, 6675, 675);
    QFont fett = font();
    fett.setBold(true);
    for (int i = 0; i < 9; ++i) {
        optTyp_[i] = new QRadioButton(QString::number(i + 2), sevFrame1_);
        optTyp_[i]->setObjectName(QStringLiteral("optTyp(%1)").arg(i));
        optTyp_[i]->setFont(fett);
        connect(optTyp_[i], &QRadioButton::clicked, this, [this, i] { optTyp_Click(i); });
    }
    // Each option as wide as its mark and caption need, so "6", "8", "9" and "10" show whole,
    // side by side from the designed left edge. The step and start fields follow them; the
    // frame that shows them ends before the progress bar and "&Filtern" (at 6840 twips), so
    // they share the room left there, at most their designed width each.
    int x = X(180);
    for (QRadioButton* o : optTyp_) {
        const QSize h = o->sizeHint();
        o->setGeometry(x, Y(300), h.width(), std::max(Y(255), h.height()));
        x += h.width() + X(15);
    }
    frameSchmal_ = std::max(X(4635), x + X(105));
    const int stepLinks = frameSchmal_ + X(45);   // wholly outside the narrow frame
    frameBreit_ = std::min(X(6675), X(6840 - 60 - 60) - sevFrame1_->x());
    const int stepBreite = std::min(X(855), (frameBreit_ - X(90) - stepLinks - X(60)) / 2);
    for (int i = 0; i < 2; ++i) {
        txtStep_[i] = new QLineEdit(sevFrame1_);
        txtStep_[i]->setObjectName(QStringLiteral("txtStep(%1)").arg(i));
        txtStep_[i]->setMouseTracking(true);
        txtStep_[i]->installEventFilter(this);
        InstallKeyAsciiFilter(txtStep_[i], 0, 9, 8, 8);
        txtStep_[i]->setGeometry(stepLinks + i * (stepBreite + X(60)), Y(300), stepBreite, Y(255));
    }
    sevProgressBar1_ = new QProgressBar(picButtons_);
    sevProgressBar1_->setObjectName(QStringLiteral("sevProgressBar1"));
    sevProgressBar1_->setTextVisible(false);
    platz(sevProgressBar1_, 6840, 0, 4755, 255);
    platform::balkenNurBeiFortschritt(sevProgressBar1_);
    const struct {
        int index, links;
        const char* caption;
        const char* titel;
        const char* text;
    } knoepfe[3] = {
        {2, 6840, "&Filtern", "Filtern",
         "erstellt Tippreihen des gewählten Keno-Typs unter Verwendung der gewählten Gruppen und deren Vorgaben min./max."},
        {1, 8460, "Ab&brechen", "Abbrechen", "laufender Filteraktionen"},
        {0, 10080, "Schli&eßen", "Schließen", "des angezeigten Fensters Gruppenspiel und Rückkehr zum Hauptfenster"},
    };
    for (const auto& k : knoepfe) {
        auto* b = new QPushButton(QString::fromUtf8(k.caption), picButtons_);
        b->setObjectName(QStringLiteral("cmdButton(%1)").arg(k.index));
        b->setToolTip(platform::ToolTipText(QString::fromUtf8(k.titel), QString::fromUtf8(k.text)));
        b->setAutoDefault(false);
        platz(b, k.links, 300, 1515, 435);
        connect(b, &QPushButton::clicked, this, [this, i = k.index] { cmdButton_Click(i); });
        cmdButton_[k.index] = b;
    }

    using platform::StatusPanel;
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
    StatusBar1_->setGeometry(0, height() - h, width(), h);
    if (isMinimized())
        return;
    Set_MinFormSize(this, 9600, 7200);
    Panel(5)->setText(LandKuerzel());
    StatusBar1_->setBreite(5, static_cast<int>(Bundesland.size() + 2) * 100);
    Panel(5)->setToolTip(QStringLiteral("Bundesland: ") + Bundesland);
}

// ====================================================================== groups

bool frmGruppenspiel::istMarkiert(int g) const
{
    return txtGroup_[g]->palette().color(QPalette::Base) == VbFarbe(kMarkiert);
}

void frmGruppenspiel::markieren(int g)
{
    for (int i = 0; i < 10; ++i)
        setzeHintergrund(txtGroup_[i], VbFarbe(i == g ? kMarkiert : kWeiss), QPalette::Base);
}

void frmGruppenspiel::txtGroup_LostFocus(int g)
{
    if (txtGroup_[g]->text().isEmpty())
        return;
    int c = 0;
    txtGroup_[g]->setText(gruppeNormalisieren(txtGroup_[g]->text(), &c));
    if (c >= 1) {
        txtMin_[g]->setText(QStringLiteral("0"));
        txtMax_[g]->setText(QString::number(c));
    } else {
        txtMin_[g]->clear();
        txtMax_[g]->clear();
    }
    const QString tipp = QStringLiteral("in dieser Gruppe wurden %1 Zahlen gewählt").arg(c);
    txtGroup_[g]->setToolTip(tipp);
    txtMin_[g]->setToolTip(tipp);
    txtMax_[g]->setToolTip(tipp);
    if (wert(txtMax_[g]) > 10)
        txtMax_[g]->setText(QStringLiteral("10"));
}

void frmGruppenspiel::txtMin_Change(int g)
{
    if (wert(txtMax_[g]) < wert(txtMin_[g]))
        txtMin_[g]->setText(QStringLiteral("0"));
}

void frmGruppenspiel::txtMax_LostFocus(int g)
{
    if (!txtGroup_[g]->text().isEmpty()) {
        const int64_t c = txtGroup_[g]->text().trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts).size();
        if (wert(txtMax_[g]) > c)
            txtMax_[g]->setText(QString::number(c));
        if (wert(txtMax_[g]) < wert(txtMin_[g]))
            txtMin_[g]->setText(QStringLiteral("0"));
    }
    if (KenoTyp > 0 && wert(txtMax_[g]) > KenoTyp) {
        ShowPlainMsgBox(QStringLiteral("Der Maximalwert einer Gruppe darf nicht höher sein als die Anzahl der wählbaren Zahlen des gewählten Keno-Typ's"),
                        vbInformation, QStringLiteral("Maximalwerte zu hoch"));
        txtMax_[g]->setText(QString::number(KenoTyp));
        if (wert(txtMax_[g]) < wert(txtMin_[g]) || wert(txtMin_[g]) > KenoTyp - 1)
            txtMin_[g]->setText(QStringLiteral("0"));
    }
}

void frmGruppenspiel::lblGroup_Click(int g) { txtGroup_[g]->clear(); }

void frmGruppenspiel::lblSequenz_Click(int n)
{
    const QString satz = n == 48 ? Get_LetzteZiehung() : schnellEingabeText(n);
    for (int g = 0; g < 10; ++g) {
        if (!istMarkiert(g))
            continue;
        // Without a newest draw there is nothing to append.
        if (satz.isEmpty())
            continue;
        if (!txtGroup_[g]->text().contains(satz.left(satz.size() - 1))) {
            txtGroup_[g]->setText(txtGroup_[g]->text() + satz);
            Panel(4)->clear();
        } else {
            platform::beep();
            Panel(4)->setText(QStringLiteral("Zahlensequenz bereits gewählt"));
        }
    }
}

QString frmGruppenspiel::Get_LetzteZiehung() const { return letzteZiehungText(KenoSortDatPfad()); }

void frmGruppenspiel::Check_MaxWerte()
{
    for (int g = 0; g < 10; ++g)
        if (!txtGroup_[g]->text().isEmpty() && wert(txtMax_[g]) > KenoTyp)
            txtMax_[g]->setText(QString::number(KenoTyp));
}

// ====================================================================== type, step and start

void frmGruppenspiel::optTyp_Click(int index)
{
    const GruppenspielTyp t = gruppenspielTyp(index + 2);
    KenoTyp = t.k;
    Check_MaxWerte();
    frameBreite(KenoTyp >= 7);
    Bloecke = t.bloecke;
    MaxKombinationen = static_cast<double>(t.kombinationen);
    MinSchritt = t.minSchritt;
    Blockgroesse = static_cast<double>(t.blockgroesse);
    txtStep_[0]->setText(QString::number(MinSchritt));
    txtStep_[1]->setText(QStringLiteral("1"));
    StatusBar1_->panelText(1, QStringLiteral("KENO-Typ") + QString::number(KenoTyp));
    StatusBar1_->panelText(2, formatAnzahl(t.kombinationen));
    sevProgressBar1_->setRange(0, Bloecke);
    sevProgressBar1_->setValue(0);
    cmdButton_[2]->setEnabled(true);
}

void frmGruppenspiel::frameBreite(bool breit)
{
    // The step and start fields lie beyond the narrow frame; hidden there, Tab does not reach them.
    sevFrame1_->resize(breit ? frameBreit_ : frameSchmal_, sevFrame1_->height());
    for (QLineEdit* t : txtStep_)
        t->setVisible(breit);
}

void frmGruppenspiel::txtStep_LostFocus()
{
    if (wert(txtStep_[0]) < MinSchritt)
        txtStep_[0]->setText(QString::number(MinSchritt));
    if (wert(txtStep_[1]) < 1)
        txtStep_[1]->setText(QStringLiteral("1"));
}

void frmGruppenspiel::txtStep_MouseMove()
{
    txtStep_[0]->setToolTip(platform::ToolTipText(
        QStringLiteral("Schrittweite zwischen den Tippreihen"),
        QStringLiteral("nur jede ") + formatAnzahl(std::max(wert(txtStep_[0]), MinSchritt))
            + QStringLiteral(".te Tippreihe wird generiert und geprüft.")));
    txtStep_[1]->setToolTip(platform::ToolTipText(QStringLiteral("ID der ersten Ziehung"),
                                                 QStringLiteral("der Tippgenerator beginnt mit der Tippreihe ")
                                                     + txtStep_[1]->text()));
}

// ====================================================================== events

// A field is left by the player only when the focus goes to another control of this window
// while no run is under way: the run disabling the fields one by one moves the focus through
// them, and a switch to another window or a popup leaves the field where it is.
bool frmGruppenspiel::spielerVerlaesst(const QEvent* e) const
{
    if (filtert_)
        return false;
    const Qt::FocusReason grund = static_cast<const QFocusEvent*>(e)->reason();
    return grund != Qt::ActiveWindowFocusReason && grund != Qt::PopupFocusReason;
}

bool frmGruppenspiel::eventFilter(QObject* o, QEvent* e)
{
    const QEvent::Type typ = e->type();
    for (int g = 0; g < 10; ++g) {
        if (o == txtGroup_[g]) {
            if (typ == QEvent::FocusIn)
                markieren(g);
            else if (typ == QEvent::FocusOut && spielerVerlaesst(e))
                txtGroup_LostFocus(g);
            return false;
        }
        if (o == txtMin_[g]) {
            if (typ == QEvent::FocusIn)
                setzeHintergrund(txtGroup_[g], VbFarbe(kWeiss), QPalette::Base);
            return false;
        }
        if (o == txtMax_[g]) {
            if (typ == QEvent::FocusOut && spielerVerlaesst(e))
                txtMax_LostFocus(g);
            return false;
        }
        if (o == lblGroup_[g]) {
            if (typ == QEvent::MouseButtonRelease)
                lblGroup_Click(g);
            return false;
        }
    }
    if (o == txtStep_[0] || o == txtStep_[1]) {
        if (typ == QEvent::FocusOut && spielerVerlaesst(e))
            txtStep_LostFocus();
        else if (typ == QEvent::MouseMove || typ == QEvent::Enter)
            txtStep_MouseMove();
        return false;
    }
    if (o == sevFrame2_ && typ == QEvent::MouseMove) {
        for (QLabel* l : lblSequenz_) {
            QFont f = l->font();
            f.setBold(false);
            l->setFont(f);
        }
        return false;
    }
    for (int n = 0; n < 49; ++n) {
        if (o != lblSequenz_[n])
            continue;
        if (typ == QEvent::MouseMove || typ == QEvent::Enter) {
            QFont f = lblSequenz_[n]->font();
            f.setBold(true);
            lblSequenz_[n]->setFont(f);
        } else if (typ == QEvent::MouseButtonRelease) {
            lblSequenz_Click(n);
        }
        return false;
    }
    return QDialog::eventFilter(o, e);
}

void frmGruppenspiel::closeEvent(QCloseEvent* e)
{
    Sanduhr(false);
    QDialog::closeEvent(e);
}

void frmGruppenspiel::cmdButton_Click(int index)
{
    switch (index) {
    case 0:
        close();
        break;
    case 1:   // the runner of the running command hears "Ab&brechen" itself
        break;
    case 2: {
        const QScopedValueRollback<bool> sperre(filtert_, true);
        cmdButton_[2]->setEnabled(false);
        filtern();
        break;
    }
    default:
        break;
    }
}

// ====================================================================== the run

// A run fills the list from its first record: a list that holds rows is replaced only when the
// player says so.
bool frmGruppenspiel::listeErsetzen() const
{
    const qint64 r = recordCount(TippDatei, TippSatz::Size);
    if (r <= 0)
        return true;
    const QString text = QStringLiteral("Der aktuelle Tipp enthält bereits ") + formatAnzahl(r)
                         + QStringLiteral(" Tippreihen") + CRLF
                         + QStringLiteral("Möchten Sie diese Tippreihen durch die neuen Tippreihen ersetzen?");
    return ShowCheckMsgBox(text, vbYesNo + vbQuestion + vbDefaultButton2, QStringLiteral("Tippliste ist nicht leer"),
                           QString(), nullptr, QStringLiteral("&Ersetzen"), QStringLiteral("&Abbrechen"))
           == vbYes;
}

void frmGruppenspiel::filtern()
{
    if (!listeErsetzen()) {
        cmdButton_[2]->setEnabled(true);
        return;
    }
    cmdButton_[1]->setEnabled(true);
    cmdButton_[0]->setEnabled(false);
    StatusBar1_->panelText(4, QStringLiteral("Filterung läuft, BITTE WARTEN."));

    GruppenspielAuftrag auftrag;
    auftrag.k = KenoTyp;
    for (int g = 0; g < 10; ++g) {
        QString t = txtGroup_[g]->text();
        if (t.isEmpty())
            continue;
        t = t.trimmed();
        t.replace(QStringLiteral("  "), QStringLiteral(" "));
        t.replace(QStringLiteral("  "), QStringLiteral(" "));
        txtGroup_[g]->setText(t);
        auftrag.gruppen.push_back({gruppeAusText(t), static_cast<int>(wert(txtMin_[g])), static_cast<int>(wert(txtMax_[g]))});
    }
    // The least step keeps every record number of the run within the list's range, even when
    // the step field was not left after typing.
    auftrag.schritt = std::max(wert(txtStep_[0]), MinSchritt);
    auftrag.start = std::max<int64_t>(wert(txtStep_[1]), 1);

    auto ende = [this](const QString& status) {
        StatusBar1_->panelText(4, status);
        // "Schli&eßen" first, so that the focus leaving "Ab&brechen" lands on it, not in a field.
        cmdButton_[0]->setEnabled(true);
        cmdButton_[1]->setEnabled(false);
    };

    const Ergebnis platz = gruppenspielPlatzPruefen(auftrag, TippDatei);
    if (!platz) {
        ShowMsgBox(platz.grund, vbCritical, platz.titel);
        ende(QString());
        cmdButton_[2]->setEnabled(true);
        return;
    }
    TippListenSchreiber liste(TippDatei);
    if (!liste.oeffnen(true)) {
        ShowMsgBox(QStringLiteral("Die Tippliste ") + TippDatei + QStringLiteral(" kann nicht geschrieben werden.") + CRLF
                       + liste.fehler(),
                   vbCritical, QStringLiteral("Fehler beim Speichern der Tippreihen"));
        ende(QString());
        cmdButton_[2]->setEnabled(true);
        return;
    }

    ErgebnisMit<int64_t> erg;
    {
        platform::LangerBefehlTeile teile;
        teile.fenster = this;
        teile.balken = sevProgressBar1_;
        teile.sperren = {sevFrame1_, sevFrame2_, cmdButton_[0]};
        for (int g = 0; g < 10; ++g) {
            teile.sperren.push_back(lblGroup_[g]);
            teile.sperren.push_back(txtGroup_[g]);
            teile.sperren.push_back(txtMin_[g]);
            teile.sperren.push_back(txtMax_[g]);
        }
        teile.abbrechen = cmdButton_[1];
        teile.sanduhr = true;
        platform::LangerBefehl lauf(teile);
        // After the runner, so that its look at the keys comes first: every key and click in
        // the window, "Ab&brechen" and Esc included, brings the question.
        platform::EingabeWache wache;
        laeuft_ = true;
        const int bloecke = Bloecke;
        const int64_t blockgroesse = std::max<int64_t>(1, gruppenspielTyp(KenoTyp).blockgroesse);
        erg = lauf.imHintergrund([&](const platform::Progress& p) {
            const GruppenspielBlockEnde blockEnde = [&](int, int64_t rang, int64_t behalten) {
                QMetaObject::invokeMethod(this, [this, behalten, rang] {
                    if (!laeuft_)
                        return;
                    StatusBar1_->panelText(3, formatAnzahl(behalten));
                    StatusBar1_->panelText(4, formatAnzahl(rang));
                }, Qt::QueuedConnection);
            };
            const platform::Progress melden = [&](qint64 rang, qint64) {
                if (!p(std::max<qint64>(rang - 1, 0) / blockgroesse + 1, bloecke))
                    return false;
                if (!wache.eingabeWartet())
                    return true;
                const int antwort = lauf.rueckfrage([] {
                    const int a = ShowMsgBox(QStringLiteral("möchten Sie die Berechnung wirklich abbrechen?"), vbYesNo + vbQuestion,
                                             QStringLiteral("Abbruch durch Benutzer"));
                    MsgAntwort = QString::number(a);
                    return a;
                });
                if (antwort != vbYes)
                    return true;
                lauf.abbrechen();
                return false;
            };
            return gruppenspielLauf(auftrag, [&](const char* d, int64_t n) { return liste.schreibe(d, n); }, melden,
                                    blockEnde);
        });
        laeuft_ = false;
    }
    liste.schliessen();
    sevProgressBar1_->setValue(0);

    // What the list really holds: a failed append was cut back to its last whole record.
    const QString anzahl = formatAnzahl(erg.istFehler() ? liste.anzahl() : *erg);
    StatusBar1_->panelText(3, anzahl);
    if (erg.istFehler()) {
        ShowMsgBox(QStringLiteral("Die Tippreihen konnten nicht vollständig gespeichert werden.") + CRLF + liste.fehler() + CRLF
                       + QStringLiteral("Die Tippliste enthält die ersten ") + anzahl + QStringLiteral(" Tippreihen."),
                   vbCritical, QStringLiteral("Fehler beim Speichern der Tippreihen"));
    }
    ende(erg.istOk() ? QStringLiteral("Fertig, ") + anzahl + QStringLiteral("  Tippreihen gespeichert")
                                    : QStringLiteral("Abbruch, ") + anzahl + QStringLiteral(" Tippreihen gespeichert"));
}
