/*
 * Builds the options dialog, fills it from the settings and writes changes back at three different
 * moments. Colour, tool-bar look and the check boxes are stored at the click; the tip-sum ranges
 * only through their own button after a question; the load limit, the archive address and the
 * servers when the window closes. The constructor creates the widgets, connects them and then
 * calls laden, which needs them all. Each way of closing ends in Form_QueryUnload, which a flag
 * lets run once. The arrays for the tip sums use index 0 to 8 for types 2 to 10 throughout.
 */
#include "mainwindow/frmOptionen.h"

#include "core/basINI.h"
#include "core/globals.h"
#include "core/hauptfenster_ui.h"
#include "core/modLAND.h"
#include "core/modOptionen.h"
#include "core/modSevMsgbox.h"
#include "core/modSubroutinen.h"
#include "core/modSubroutinen_ui.h"
#include "history/modTransfer.h"
#include "platform/fensterplatz_ui.h"
#include "platform/eingabefeld_ui.h"
#include "platform/appdirs.h"
#include "platform/farben_ui.h"
#include "platform/profile.h"
#include "platform/tooltip.h"
#include "platform/twips_ui.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString kProgramm = QStringLiteral("Programm");
const QString kTippsumme = QStringLiteral("Tippsumme");

// Val of a box's text as a whole number (the boxes take digits only).
int zahl(const QString& text)
{
    // Limits the value before the cast, because converting a double outside the int range is
    // undefined in C++. A stored 3000000000 thus becomes 2147483647.
    const double v = Val(text);
    return v >= 2147483647.0 ? 2147483647 : v <= -2147483647.0 ? -2147483647 : static_cast<int>(v);
}


using platform::px;

// Returns whether the write succeeded. The click handlers ignore that; neuenStandardSetzen and
// Form_QueryUnload test it and tell the player.
bool schreiben(const QString& section, const QString& key, const QString& value)
{
    return platform::WritePrivateProfileString(section, key, value, IniDatei);
}

// The settings of a command that exists only to store them: the player learns when they
// were not stored (a full disk, a write-protected folder).
void nichtGespeichert(const QString& was, const QString& datei, const QString& titel)
{
    ShowMsgBox(was + QStringLiteral("\r\nDie Datei ") + datei + QStringLiteral(" konnte nicht geschrieben werden."), vbCritical,
               titel);
}

} // namespace

// Left: program colour, tool-bar size, the yes/no options, the winnings limit and the URL.
void frmOptionen::linkeSpalteAnlegen(QVBoxLayout* links)
{
    auto* sevFrame3 = new QGroupBox(QStringLiteral("Programm-Farbe"), this);
    sevFrame3->setObjectName(QStringLiteral("sevFrame3"));
    auto* f3 = new QHBoxLayout(sevFrame3);
    farbGruppe_ = new QButtonGroup(this);
    const QString farben[3] = {QStringLiteral("blau"), QStringLiteral("grün"), QStringLiteral("silber")};
    for (int i = 0; i < 3; ++i) {
        optFarbe_[i] = new QRadioButton(farben[i], sevFrame3);
        optFarbe_[i]->setObjectName(QStringLiteral("optFarbe(%1)").arg(i));
        // The button's id is also the value stored: i becomes Farbschema and the entry "Color".
        // Changing the order of the buttons would change the meaning of settings already saved.
        farbGruppe_->addButton(optFarbe_[i], i);
        f3->addWidget(optFarbe_[i]);
    }
    links->addWidget(sevFrame3);

    auto* sevFrame5 = new QGroupBox(QStringLiteral("Symbolleiste-Größe"), this);
    sevFrame5->setObjectName(QStringLiteral("sevFrame5"));
    auto* f5 = new QHBoxLayout(sevFrame5);
    groessenGruppe_ = new QButtonGroup(this);
    const QString groessen[3] = {QStringLiteral("klein"), QStringLiteral("mittel"), QStringLiteral("groß")};
    for (int i = 0; i < 3; ++i) {
        optSymbolgroesse_[i] = new QRadioButton(groessen[i], sevFrame5);
        optSymbolgroesse_[i]->setObjectName(QStringLiteral("optSymbolgröße(%1)").arg(i));
        // As with the colours, the id is the stored value, here under "MaxBar".
        groessenGruppe_->addButton(optSymbolgroesse_[i], i);
        f5->addWidget(optSymbolgroesse_[i]);
    }
    links->addWidget(sevFrame5);

    // Adds each box to the left column at once, so the order of the calls below is the order on
    // screen.
    auto check = [&](const char* name, const QString& text) {
        auto* c = new QCheckBox(text, this);
        c->setObjectName(QLatin1String(name));
        links->addWidget(c);
        return c;
    };
    // The captions of chkOptionen_, chkSystemauswahl_melden_ and chkGruppenspiel_ are negative, so
    // a checked box is stored as "No". chkButtontitel_ is positive and stored as 1 or 0.
    chkOptionen_ = check("chkOptionen", QStringLiteral("Programm immer ohne Bestätigung beenden"));
    chkSystemauswahl_melden_ = check("chkSystemauswahl_melden", QStringLiteral("Info nach Auswahl eines Systems nicht anzeigen"));
    chkButtontitel_ = check("chkButtontitel", QStringLiteral("Schaltertext auf der Symbolleiste anzeigen"));
    chkGruppenspiel_ = check("chkGruppenspiel", QStringLiteral("neue Tipps niemals über Gruppenspiel erstellen"));

    auto* maxZeile = new QHBoxLayout;
    maxZeile->addWidget(new QLabel(QStringLiteral("Tipps mit mehr als"), this));
    txtMaxTippsLoad_ = new QLineEdit(this);
    txtMaxTippsLoad_->setObjectName(QStringLiteral("txtMaxTippsLoad"));
    // Nine digits are at most 999999999, which still fits an int.
    txtMaxTippsLoad_->setMaxLength(9);
    txtMaxTippsLoad_->setFixedWidth(px(900));
    InstallKeyAsciiFilter(txtMaxTippsLoad_, 0, 9, 0, 0);
    platform::TextBeimBetretenWaehlen(txtMaxTippsLoad_);
    maxZeile->addWidget(txtMaxTippsLoad_);
    maxZeile->addWidget(new QLabel(QStringLiteral("Tippreihen nicht in"), this));
    maxZeile->addStretch();
    links->addLayout(maxZeile);
    links->addWidget(new QLabel(QStringLiteral("die Gewinnermittlung laden."), this));

    sevFrame4_ = new QGroupBox(QStringLiteral("URL für den Download der Ziehungsdaten"), this);
    sevFrame4_->setObjectName(QStringLiteral("sevFrame4"));
    // Where the draw data come from: the archive address (kenoURL.txt) and the servers of
    // section "Transfer". Every player sets them here; the password is not shown.
    auto* f4 = new QFormLayout(sevFrame4_);
    // Creates one labelled row of the form and returns its box. The tooltip tells the player what
    // belongs in it.
    const auto feld = [&](const char* name, const QString& beschriftung, const QString& tip) {
        auto* e = new QLineEdit(sevFrame4_);
        e->setObjectName(QLatin1String(name));
        e->setToolTip(platform::ToolTipText(QString(), tip));
        f4->addRow(beschriftung, e);
        return e;
    };
    txtURL_ = feld("txtURL", QStringLiteral("Ziehungsarchiv:"),
                   QStringLiteral("Adresse des Ziehungsarchivs (erste Zeile der Datei kenoURL.txt)"));
    txtWebServer_ = feld("txtWebServer", QStringLiteral("Webserver:"),
                         QStringLiteral("Webserver mit den Ziehungsdateien im Ordner /zedivar/"));
    txtFTPServer_ = feld("txtFTPServer", QStringLiteral("FTP-Server:"),
                         QStringLiteral("FTP-Server für das Programm-Update, optional mit :Port"));
    txtFTPBenutzer_ = feld("txtFTPBenutzer", QStringLiteral("FTP-Benutzer:"),
                           QStringLiteral("leer: anonyme Anmeldung"));
    txtFTPKennwort_ = feld("txtFTPKennwort", QStringLiteral("FTP-Kennwort:"),
                           QStringLiteral("wird bei einfachem FTP unverschlüsselt übertragen"));
    txtFTPKennwort_->setEchoMode(QLineEdit::Password);
    links->addWidget(sevFrame4_);
    links->addStretch();
}

// Right: the tip-sum ranges of types 2 to 10, each with its "Standard" button.
QGroupBox* frmOptionen::tippsummenRahmenAnlegen()
{
    auto* sevFrame1 = new QGroupBox(QStringLiteral("Tippsummenbereiche festlegen"), this);
    sevFrame1->setObjectName(QStringLiteral("sevFrame1"));
    auto* f1 = new QGridLayout(sevFrame1);
    f1->addWidget(new QLabel(QStringLiteral("von"), sevFrame1), 0, 1, Qt::AlignHCenter);
    f1->addWidget(new QLabel(QStringLiteral("bis"), sevFrame1), 0, 2, Qt::AlignHCenter);
    for (int i = 0; i < 9; ++i) {
        // The same shift by 2 recurs wherever a type is needed from an index: i = 0 is type 2 and
        // i = 8 is type 10. The grid row is i + 1 because row 0 holds the headings.
        const int typ = i + 2;
        lblTyp_[i] = new QLabel(typ < 10 ? QStringLiteral("Keno-Typ %1").arg(typ) : QStringLiteral("Keno-Typ10"), sevFrame1);
        lblTyp_[i]->setObjectName(QStringLiteral("lblTyp(%1)").arg(i));
        f1->addWidget(lblTyp_[i], i + 1, 0);
        for (int seite = 0; seite < 2; ++seite) {
            auto* box = new QLineEdit(QStringLiteral("0"), sevFrame1);
            box->setObjectName((seite == 0 ? QStringLiteral("txtTypVON(%1)") : QStringLiteral("txtTypBIS(%1)")).arg(i));
            box->setMaxLength(3);
            box->setAlignment(Qt::AlignRight);
            box->setFixedWidth(px(700));
            InstallKeyAsciiFilter(box, 0, 9, 0, 0);
            platform::TextBeimBetretenWaehlen(box);
            // Brings the box's focus events to eventFilter, which highlights it and checks its
            // value on leaving. Without this call a range would go unchecked.
            box->installEventFilter(this);
            (seite == 0 ? txtTypVON_ : txtTypBIS_)[i] = box;
            f1->addWidget(box, i + 1, 1 + seite);
        }
        cmdStandard_[i] = new QPushButton(QStringLiteral("Standard"), sevFrame1);
        cmdStandard_[i]->setObjectName(QStringLiteral("cmdStandard(%1)").arg(i));
        // Buttons in a QDialog are auto-default unless told otherwise, and Enter in a text box
        // would then press one of them.
        cmdStandard_[i]->setAutoDefault(false);
        // i is captured by value, so each button keeps its own index after the loop has moved on.
        connect(cmdStandard_[i], &QPushButton::clicked, this, [this, i] { standardSetzen(i); });
        f1->addWidget(cmdStandard_[i], i + 1, 3);
    }
    cmdNewStandard_ = new QPushButton(QStringLiteral(" Werte als Standard speichern"), sevFrame1);
    cmdNewStandard_->setObjectName(QStringLiteral("cmdNewStandard"));
    cmdNewStandard_->setAutoDefault(false);
    connect(cmdNewStandard_, &QPushButton::clicked, this, &frmOptionen::neuenStandardSetzen);
    // Row 10 follows the nine type rows 1 to 9, and the button spans all four columns. The empty
    // row 11 takes up spare height, so the rows above stay together.
    f1->addWidget(cmdNewStandard_, 10, 0, 1, 4);
    f1->setRowStretch(11, 1);
    return sevFrame1;
}

// Builds both columns, the button row and the status bar, then connects the handlers and loads the
// settings last.
frmOptionen::frmOptionen(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmOptionen"));
    setWindowTitle(QStringLiteral("Optionen"));

    auto* haupt = new QVBoxLayout(this);
    auto* oben = new QHBoxLayout;
    haupt->addLayout(oben, 1);
    auto* links = new QVBoxLayout;
    oben->addLayout(links, 1);

    linkeSpalteAnlegen(links);
    oben->addWidget(tippsummenRahmenAnlegen());

    auto* unten = new QHBoxLayout;
    unten->addStretch();
    picButtons_ = new QWidget(this);
    picButtons_->setObjectName(QStringLiteral("picButtons"));
    auto* pb = new QHBoxLayout(picButtons_);
    pb->setContentsMargins(0, 0, 0, 0);
    auto* schliessen = new QPushButton(QStringLiteral("Schli&eßen"), picButtons_);
    schliessen->setObjectName(QStringLiteral("cmdButton(0)"));
    schliessen->setToolTip(platform::ToolTipText(QStringLiteral("Schließen"), QStringLiteral("des Fensters Optionen")));
    schliessen->setAutoDefault(false);
    auto* abbrechen = new QPushButton(QStringLiteral("Ab&brechen"), picButtons_);
    abbrechen->setObjectName(QStringLiteral("cmdButton(1)"));
    abbrechen->setToolTip(platform::ToolTipText(QStringLiteral("Abbrechen"), QStringLiteral("laufender Aktionen")));
    abbrechen->setAutoDefault(false);
    pb->addWidget(schliessen);
    pb->addWidget(abbrechen);
    unten->addWidget(picButtons_);
    haupt->addLayout(unten);

    StatusBar1_ = new QStatusBar(this);
    StatusBar1_->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1_->setSizeGripEnabled(false);
    Panel5_ = new QLabel(StatusBar1_);
    Panel5_->setObjectName(QStringLiteral("Panel5"));
    StatusBar1_->addPermanentWidget(Panel5_);
    haupt->addWidget(StatusBar1_);

    // Handlers.
    connect(farbGruppe_, &QButtonGroup::idClicked, this, [this](int i) {
        // Farbschema has to be set first, since farbenSetzen reads it to colour this window.
        Farbschema = i;
        farbenSetzen();
        hauptfenster::Farben_Anwenden();
        schreiben(QStringLiteral("Layout"), QStringLiteral("Color"), QString::number(i));
    });
    // idClicked and clicked come only from the user's clicks, not from setChecked. laden can
    // therefore set the buttons and boxes without writing anything back.
    connect(groessenGruppe_, &QButtonGroup::idClicked, this, [this](int) { Toolbaranzeige(); });
    connect(chkButtontitel_, &QCheckBox::clicked, this, [this] { chkButtontitel_Click(); });
    // Stores the negative captions: a checked box writes "No", an unchecked one "Yes". The lambda
    // of the same name in laden reads them the other way round.
    auto nein = [](QCheckBox* c, const QString& key) {
        schreiben(kProgramm, key, c->isChecked() ? QStringLiteral("No") : QStringLiteral("Yes"));
    };
    connect(chkOptionen_, &QCheckBox::clicked, this, [this, nein] { nein(chkOptionen_, QStringLiteral("AskAtClose")); });
    connect(chkSystemauswahl_melden_, &QCheckBox::clicked, this,
            [this, nein] { nein(chkSystemauswahl_melden_, QStringLiteral("Systemauswahl_melden")); });
    connect(chkGruppenspiel_, &QCheckBox::clicked, this, [this, nein] { nein(chkGruppenspiel_, QStringLiteral("AskGroup")); });
    // Only the user's own edits let the winnings window show its notice again; the text the
    // window fills in on loading does not count.
    connect(txtMaxTippsLoad_, &QLineEdit::textEdited, this,
            [] { schreiben(kProgramm, QStringLiteral("MaxTippShow"), QString()); });
    // Storing is not done here but in closeEvent, which close() triggers.
    connect(schliessen, &QPushButton::clicked, this, [this] { close(); });

    const int breite = px(11880);
    const int hoehe = px(7395);
    platform::FensterZentrieren(this, QSize(breite, hoehe));

    // Comes last because it writes into widgets of both columns and the status bar.
    laden();
}

void frmOptionen::laden()
{
    setWindowTitle(Get_Caption(QStringLiteral("Optionen"), true));
    // The array has three entries, so a value outside 0 to 2 selects no button instead of reading
    // past its end.
    if (Farbschema >= 0 && Farbschema <= 2)
        optFarbe_[Farbschema]->setChecked(true);
    // With a stored value outside 0 to 2 no size is checked; Toolbaranzeige then takes size 0.
    const int s = zahl(ReadINI(kProgramm, QStringLiteral("MaxBar"), QString(), IniDatei));
    if (s >= 0 && s <= 2)
        optSymbolgroesse_[s]->setChecked(true);
    // Any number other than 0 counts as on, although ToolbarAnwenden writes only 1 or 0.
    chkButtontitel_->setChecked(zahl(ReadINI(kProgramm, QStringLiteral("Buttontitel"), QString(), IniDatei)) != 0);
    txtMaxTippsLoad_->setText(ReadINI(kProgramm, QStringLiteral("MaxTippsLoad"), QString(), IniDatei));
    // Only the exact text "No" checks a box. A missing entry reads as empty and leaves it
    // unchecked.
    const auto nein = [](const QString& key) { return ReadINI(kProgramm, key, QString(), IniDatei) == QLatin1String("No"); };
    chkOptionen_->setChecked(nein(QStringLiteral("AskAtClose")));
    chkGruppenspiel_->setChecked(nein(QStringLiteral("AskGroup")));
    chkSystemauswahl_melden_->setChecked(nein(QStringLiteral("Systemauswahl_melden")));

    // The ranges the generators apply: the stored ones, the standard where none is stored.
    for (int i = 0; i < 9; ++i) {
        const Tippsummenbereich b = TippsummenbereichFuer(i + 2);
        txtTypVON_[i]->setText(QString::number(b.von));
        txtTypBIS_[i]->setText(QString::number(b.bis));
    }

    txtURL_->setText(KenoURL_lesen());
    for (auto& [feld, key, wert] : transferFelder()) {
        // The value goes into wert as well as into the box, so that transferFelderSchreiben can
        // later tell what the player changed. The last branch takes every key not named before it,
        // at present "FTPKennwort"; a further key needs a branch of its own.
        wert = key == QLatin1String("WebServer") ? WebServer()
               : key == QLatin1String("FTPServer") ? FtpServer()
               : key == QLatin1String("FTPBenutzer") ? FtpBenutzer() : FtpKennwort();
        feld->setText(wert);
    }

    for (int i = 0; i < 9; ++i) {
        const int typ = i + 2;
        cmdStandard_[i]->setToolTip(
            QStringLiteral("setzt den Minimal- und Maximalwert von Keno-Typ %1 auf Standard zurück").arg(typ));
        txtTypVON_[i]->setToolTip(QStringLiteral("minimale Tippsumme für den Keno-Typ %1").arg(typ));
        txtTypBIS_[i]->setToolTip(QStringLiteral("maximale Tippsumme für den Keno-Typ %1").arg(typ));
    }
    cmdNewStandard_->setToolTip(QStringLiteral("Ihre persönlichen Tippsummenwerte werden hiermit zum neuen Standard"));

    const QString code = LandKuerzel();
    Panel5_->setText(code);
    Panel5_->setToolTip(QStringLiteral("Bundesland: ") + Bundesland);
    // The width grows with the length of the code: two characters give 2 * 120 + 240 = 480, which
    // px converts.
    Panel5_->setMinimumWidth(px(static_cast<int>(code.size()) * 120 + 240));
    farbenSetzen();
}

void frmOptionen::farbenSetzen()
{
    FensterHintergrund(this, Farbschema);
}

void frmOptionen::resizeEvent(QResizeEvent* event)
{
    if (!isMinimized())
        Set_MinFormSize(this, 9600, 7200);
    QDialog::resizeEvent(event);
}

void frmOptionen::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    for (int i = 0; i < 9; ++i) {
        // A pair of two zeros counts as not set and gets the standard values; a pair such as 0 and
        // 120 stays. Only the boxes change, nothing is stored.
        if (zahl(txtTypVON_[i]->text()) == 0 && zahl(txtTypBIS_[i]->text()) == 0)
            standardSetzen(i);
    }
}

// Changes only the two boxes. The values reach the settings file when the player uses the button
// for a new standard.
void frmOptionen::standardSetzen(int i)
{
    const TippsummenGrenzen g = TippsummenGrenzenFuer(i + 2);
    txtTypVON_[i]->setText(QString::number(g.standardVon));
    txtTypBIS_[i]->setText(QString::number(g.standardBis));
}

// Tells which type a box belongs to, 0 to 8, and through von whether it is the lower bound. For
// any other object it returns -1 and leaves *von untouched.
int frmOptionen::typIndex(QObject* box, bool* von) const
{
    for (int i = 0; i < 9; ++i) {
        if (box == txtTypVON_[i] || box == txtTypBIS_[i]) {
            *von = box == txtTypVON_[i];
            return i;
        }
    }
    return -1;
}

// Watches the tip-sum boxes without consuming anything: every path hands the event on to
// QDialog::eventFilter, so the boxes still do their own focus handling.
bool frmOptionen::eventFilter(QObject* watched, QEvent* event)
{
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (!box)
        return QDialog::eventFilter(watched, event);
    bool von = false;
    const int i = typIndex(watched, &von);
    if (i < 0)
        return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::FocusIn: {
        // Changes a copy of the box's palette in one colour only. FocusOut removes the highlight
        // again by setting an empty palette, with which the box inherits its colours.
        QPalette p = box->palette();
        p.setColor(QPalette::Base, VbFarbe(0xC0FFFF));
        box->setPalette(p);
        break;
    }
    case QEvent::FocusOut: {
        // Another window becoming active (a message box, another program) or a context
        // menu does not leave the box.
        const Qt::FocusReason grund = static_cast<QFocusEvent*>(event)->reason();
        if (grund == Qt::ActiveWindowFocusReason || grund == Qt::PopupFocusReason)
            break;
        const int wert = zahl(box->text());
        // Each bound is limited on its own, by type and by side. The text is replaced only if the
        // number changed, so an entry like "050" keeps its leading zero when 50 is allowed.
        const int geklemmt = TippsummeKlemmen(i + 2, von, wert);
        if (geklemmt != wert)
            box->setText(QString::number(geklemmt));
        box->setPalette(QPalette());
        // Compares the two bounds only after the limiting above, because that may have changed one
        // of them.
        VonBis_pruefen(i);
        break;
    }
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

// Resets the pair of type i + 2 to the standard when the upper bound is below the lower one. Equal
// bounds are allowed. With 200 and 150 at i = 3, the box names type 5 and both values are
// replaced.
void frmOptionen::VonBis_pruefen(int i)
{
    if (pruefung_ || i < 0 || i > 8)
        return;
    if (zahl(txtTypBIS_[i]->text()) >= zahl(txtTypVON_[i]->text()))
        return;
    // While the message is open, focus changes can lead back into this method. The flag keeps a
    // second message from appearing before the values have been reset.
    pruefung_ = true;
    ShowMsgBox(QStringLiteral("Die Eingaben für den Kenotyp %1 sind falsch!").arg(i + 2) + QStringLiteral("\r\n")
                   + QStringLiteral("Die Werte für diesen KenoTyp werden nun auf den Standard zurückgesetzt\r\n")
                   + QStringLiteral("Achten Sie bei der Zahleneingabe darauf, daß der Minimalwert nicht größer ")
                   + QStringLiteral("als der Maximalwert sein darf."),
               vbInformation, QStringLiteral("Eingabefehler"));
    standardSetzen(i);
    pruefung_ = false;
}

// Stores the values of all nine types at once, as two lists under "Von" and "Bis". Until then,
// changed ranges exist only in the boxes.
void frmOptionen::neuenStandardSetzen()
{
    const int antwort = ShowMsgBox(
        QStringLiteral("Möchten Sie die Standardwerte wirklich durch die neuen Werten ersetzen?\r\n"
                       "Keno wird dann künftig mit den neuen Tippsummenwerten arbeiten."),
        vbYesNo + vbQuestion, QStringLiteral("neuen Standard setzen"));
    // The answer is also kept as text in the global MsgAntwort.
    MsgAntwort = QString::number(antwort);
    if (antwort == vbNo)
        return;
    QStringList von;
    QStringList bis;
    // The position in the lists stands for the type, so both have to be filled in the order of the
    // index, starting with type 2.
    for (int i = 0; i < 9; ++i) {
        von << txtTypVON_[i]->text();
        bis << txtTypBIS_[i]->text();
    }
    // "Bis" is not tried once writing "Von" has failed; either failure leads to the same message.
    const bool ok = schreiben(kTippsumme, QStringLiteral("Von"), TippsummenListe(von))
                    && schreiben(kTippsumme, QStringLiteral("Bis"), TippsummenListe(bis));
    if (!ok) {
        nichtGespeichert(QStringLiteral("Die neuen Werte konnten nicht als Standard gespeichert werden."), IniDatei,
                         QStringLiteral("neuen Standard festlegen"));
        return;
    }
    ShowMsgBox(QStringLiteral("Die neuen Werte wurden als Standard gespeichert"), vbInformation, QStringLiteral("neuen Standard festlegen"));
}

void frmOptionen::Toolbaranzeige()
{
    // checkedId gives -1 while no size is selected, which happens when the stored one was out of
    // range. Size 0 is used then.
    int s = groessenGruppe_->checkedId();
    if (s < 0)
        s = 0;
    ToolbarAnwenden(s, chkButtontitel_->isChecked());
}

void frmOptionen::chkButtontitel_Click()
{
    Toolbaranzeige();
}

// Applies the look to the main window first and then stores it. It works only with its two
// arguments and no state of the dialog; a size outside 0 to 2, for example 5, is both applied and
// stored as 0.
void frmOptionen::ToolbarAnwenden(int groesse, bool titel)
{
    const int s = groesse >= 0 && groesse <= 2 ? groesse : 0;
    hauptfenster::Toolbar_Aussehen(s, titel);
    // Written only when they differ from what is stored: the main window applies the look at
    // every menu update, and each write of the settings file waits for the disk.
    const auto speichern = [](const QString& key, const QString& wert) {
        // The comparison is between texts. A missing entry reads as empty, differs from every
        // value passed here and is therefore written the first time.
        if (ReadINI(kProgramm, key, QString(), IniDatei) != wert)
            schreiben(kProgramm, key, wert);
    };
    speichern(QStringLiteral("MaxBar"), QString::number(s));
    speichern(QStringLiteral("Buttontitel"), titel ? QStringLiteral("1") : QStringLiteral("0"));
}

// Stores what is kept until closing: the load limit, the archive address and the server settings.
// It has to run while the window is still visible, because isVisible decides whether a failure is
// reported.
void frmOptionen::Form_QueryUnload()
{
    // Closing a visible QDialog leads from closeEvent through reject to done, so this method is
    // called twice on that path. The flag is set before any work, and the second call returns
    // here.
    if (entladen_)
        return;
    entladen_ = true;
    // An entry below 1 is replaced by 100 before it is stored, so 0 never reaches the settings
    // file from here.
    if (zahl(txtMaxTippsLoad_->text()) < 1)
        txtMaxTippsLoad_->setText(QStringLiteral("100"));
    // Closed by the player, the window stores the two settings it keeps until then; at the
    // program's end (the window never shown) a failure stays silent, as every settings write.
    const bool gezeigt = isVisible();
    // Each condition carries out its write. In a visible window the first failure shows its
    // message and ends the chain, so the later writes are not tried and only one box appears. In a
    // hidden window a failure makes the condition false, and the next write still runs.
    if (!schreiben(kProgramm, QStringLiteral("MaxTippsLoad"), txtMaxTippsLoad_->text()) && gezeigt)
        nichtGespeichert(QStringLiteral("Die Einstellungen konnten nicht gespeichert werden."), IniDatei,
                         QStringLiteral("Optionen"));
    else if (!KenoURL_schreiben(txtURL_->text()) && gezeigt)
        nichtGespeichert(QStringLiteral("Die Adresse des Ziehungsarchivs konnte nicht gespeichert werden."),
                         platform::inProgramFolder(QStringLiteral("kenoURL.txt")), QStringLiteral("Optionen"));
    else if (!transferFelderSchreiben() && gezeigt)
        nichtGespeichert(QStringLiteral("Die Servereinstellungen konnten nicht gespeichert werden."), IniDatei,
                         QStringLiteral("Optionen"));
    Sanduhr(false);
}

// The one place that ties each box to its settings key and its entry in transferWerte_. Loading
// and storing both go through it, so they cannot pair a box with different keys.
std::array<frmOptionen::TransferFeld, 4> frmOptionen::transferFelder()
{
    return {TransferFeld{txtWebServer_, QStringLiteral("WebServer"), transferWerte_[0]},
            TransferFeld{txtFTPServer_, QStringLiteral("FTPServer"), transferWerte_[1]},
            TransferFeld{txtFTPBenutzer_, QStringLiteral("FTPBenutzer"), transferWerte_[2]},
            TransferFeld{txtFTPKennwort_, QStringLiteral("FTPKennwort"), transferWerte_[3]}};
}

// Only what the player changed is written: a server never set stays out of the settings file.
bool frmOptionen::transferFelderSchreiben()
{
    // A failed write does not stop the loop: the remaining fields are still tried, and the result
    // is true only if none failed.
    bool ok = true;
    for (auto& [feld, key, wert] : transferFelder()) {
        // Spaces at the ends are dropped before the comparison, so adding only those to a value
        // does not count as a change. A box the player has emptied does count and is written as
        // empty text.
        const QString neu = feld->text().trimmed();
        if (neu == wert)
            continue;
        // wert follows only a successful write, so a value that could not be stored still counts
        // as changed.
        if (TransferEinstellungSchreiben(key, neu))
            wert = neu;
        else
            ok = false;
    }
    return ok;
}

// Reached through the close button and the window's own close control. Storing comes first, as the
// base class goes on to hide the dialog.
void frmOptionen::closeEvent(QCloseEvent* event)
{
    Form_QueryUnload();
    QDialog::closeEvent(event);
}

// Escape ends a QDialog through reject and done without passing closeEvent first, so the settings
// have to be stored here too. QDialog::done hides the window, which is why it comes second.
void frmOptionen::done(int result)
{
    Form_QueryUnload();
    QDialog::done(result);
}
