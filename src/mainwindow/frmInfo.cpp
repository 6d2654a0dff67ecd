/*
 * Shows the program's title, version, licence text and contact lines, and starts an e-mail or the
 * system information program. The constructor builds the controls, then loads the texts and places
 * the window; resizeEvent lays out what depends on the final size and fills the second label of
 * each title pair from the first. Clicks and keys on the contact controls pass through eventFilter
 * to emailZeileWaehlen, which leaves the address in EmailAdresse, where EmailSenden picks it up.
 */
#include "mainwindow/frmInfo.h"

#include "core/globals.h"
#include "core/modDateien.h"
#include "core/modSevMsgbox.h"
#include "core/modSubroutinen.h"
#include "core/modSubroutinen_ui.h"
#include "platform/fensterplatz_ui.h"
#include "platform/farben_ui.h"
#include "platform/knopfleiste_ui.h"
#include "mainwindow/modInfo.h"
#include "mainwindow/modRtf.h"
#include "platform/appdirs.h"
#include "platform/shell.h"
#include "platform/twips_ui.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTextBrowser>

#include <cmath>

using namespace tipplisten;

namespace {

QString programmTitel()
{
    return platform::executableBaseName();
}

// lblVersion's caption, and the version an e-mail to sales names.
QString versionText() { return QStringLiteral("Version ") + Version; }

} // namespace

using platform::px;
using platform::twipsRect;

frmInfo::frmInfo(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmInfo"));
    setWindowTitle(QStringLiteral("Info zu Quotara"));

    picIcon_ = new QLabel(this);
    picIcon_->setObjectName(QStringLiteral("picIcon"));
    picIcon_->setGeometry(twipsRect(60, 60, 1995, 1965));
    picIcon_->setAlignment(Qt::AlignCenter);
    picIcon_->setPixmap(ProgrammIcon().pixmap(129, 127));

    auto label = [this](const QString& name, const QFont& font, Qt::Alignment align) {
        auto* l = new QLabel(this);
        l->setObjectName(name);
        l->setFont(font);
        l->setAlignment(align);
        return l;
    };
    QFont titel(QStringLiteral("FlemishScript BT"), 48);
    titel.setStyleHint(QFont::Cursive);
    QFont arial12(QStringLiteral("Arial"), 12);
    QFont arial14(QStringLiteral("Arial"));
    arial14.setPointSizeF(14.25);
    QFont sans12(QStringLiteral("MS Sans Serif"), 12, QFont::Bold);
    sans12.setStyleHint(QFont::SansSerif);
    // Each text exists twice, as a front label and a shadow. In the three title pairs index 1 is
    // the front and index 0 the shadow that holds the position; in Label4 index 1 is the front and
    // holds the position too.
    for (int i = 0; i < 2; ++i) {
        lblTitle_[i] = label(QStringLiteral("lblTitle(%1)").arg(i), titel, Qt::AlignCenter);
        lblSubTitel_[i] = label(QStringLiteral("lblSubTitel(%1)").arg(i), arial12, Qt::AlignCenter);
        lblVersion_[i] = label(QStringLiteral("lblVersion(%1)").arg(i), arial14, Qt::AlignCenter);
        Label4_[i] = label(QStringLiteral("Label4(%1)").arg(i), sans12, Qt::AlignLeft);
        Label4_[i]->setText(QStringLiteral("Vertrieb u. Support"));
        Label4_[i]->setCursor(Qt::PointingHandCursor);
        // Both copies are watched because they overlap with a small shift: a click on the
        // uncovered edge of the shadow must count as well.
        Label4_[i]->installEventFilter(this);
    }
    lblTitle_[0]->setGeometry(twipsRect(2100, 60, 5595, 975));
    lblSubTitel_[0]->setGeometry(twipsRect(1860, 1200, 5595, 375));
    lblVersion_[0]->setGeometry(twipsRect(1980, 1620, 5595, 315));
    Label4_[1]->setGeometry(twipsRect(8520, 120, 4335, 345));
    auto farbe = [](QLabel* l, const QColor& c) {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, c);
        l->setPalette(p);
    };
    farbe(lblTitle_[1], Qt::black);
    farbe(lblSubTitel_[1], Qt::black);
    farbe(lblVersion_[1], Qt::black);
    farbe(Label4_[1], VbFarbe(0xFF0000));
    farbe(Label4_[0], palette().color(QPalette::Dark));

    lstDisclaimerA_ = new QListWidget(this);
    lstDisclaimerA_->setObjectName(QStringLiteral("lstDisclaimerA"));
    QFont verdana(QStringLiteral("Verdana"));
    verdana.setPointSizeF(11.25);
    lstDisclaimerA_->setFont(verdana);
    lstDisclaimerA_->setGeometry(twipsRect(8520, 480, 4335, 2460));
    lstDisclaimerA_->setSelectionMode(QAbstractItemView::SingleSelection);
    // A list view gets its mouse events on the viewport but its key events on itself, so
    // eventFilter has to be installed on both.
    lstDisclaimerA_->viewport()->installEventFilter(this);
    lstDisclaimerA_->installEventFilter(this);

    rtbLizenz_ = new QTextBrowser(this);
    rtbLizenz_->setObjectName(QStringLiteral("rtbLizenz"));
    rtbLizenz_->move(px(60), px(3000));
    // A click on a link must not make the browser load it in place of the licence text.
    rtbLizenz_->setOpenLinks(false);

    picButtons_ = new QWidget(this);
    picButtons_->setObjectName(QStringLiteral("picButtons"));
    picButtons_->resize(px(1575), px(1635));
    // A plain child widget paints no background of its own; with this it fills itself with the
    // palette resizeEvent gives it.
    picButtons_->setAutoFillBackground(true);
    cmdButtons_.bauen(picButtons_, {
        {0, QStringLiteral("Schli&eßen"), QStringLiteral("Schließen"), QStringLiteral("des Info-Fensters"), [this] { close(); }},
        {1, QStringLiteral("&System"), QStringLiteral("System"), QStringLiteral("testet die Systemumgebung Ihres PC's"),
         [this] { StartSysInfo(); }},
        {2, QStringLiteral("&Email senden"), QStringLiteral("Email senden"),
         QStringLiteral("öffnet Ihr E-Mail-Programm mit einer vorgefertigten Nachricht"), [this] { EmailSenden(); }},
    });
    // The tops fall as the index rises: button 0 sits lowest at 1080 twips, button 2 highest at 0.
    const int tops[3] = {1080, 540, 0};
    for (int i = 0; i < 3; ++i)
        cmdButtons_[i]->setGeometry(twipsRect(0, tops[i], 1500, 435));

    // Loading.
    setWindowTitle(Get_Caption(QStringLiteral("Info"), true));
    rtbLizenz_->setHtml(RtfDateiNachHtml(platform::inProgramFolder(QStringLiteral("Dokumente/Lizenztext.rtf"))));
    // Top, height and width are those of the whole window, title bar and borders included,
    // so it ends where the main window's work area ends. Before the main window has measured
    // its work area the screen's work area stands in for the height.
    int oben = platform::twipsToPixelsY(FensterTop);
    int hoehe = platform::twipsToPixelsY(FensterHoehe);
    if (FensterHoehe <= 0) {
        const QScreen* s = QGuiApplication::primaryScreen();
        oben = s ? s->availableGeometry().top() : 0;
        hoehe = s ? s->availableGeometry().height() : platform::twipsToPixelsY(9000);
    }
    // Centres the 14760 twips of the window in FensterBreite: 15360 gives a left edge of 300. A
    // narrower area gives a negative one, 14001 for instance -379.5, which floor takes to -380.
    platform::FensterAufFlaeche(this, QRect(px(std::floor((FensterBreite - 14760) / 2.0)), oben, px(14760), hoehe));
    // Only index 0 gets its text here. Qt delivers the resize event before the window is first
    // shown, and resizeEvent then copies the text to index 1.
    lblTitle_[0]->setText(programmTitel());
    lblSubTitel_[0]->setText(QStringLiteral("Gewinnspiel mit täglicher Gewinn-Chance"));
    lblVersion_[0]->setText(versionText());
    // Kept besides the list so that a row number of the list is also the index of its line in
    // kontaktzeilen_.
    kontaktzeilen_ = Kontaktzeilen();
    lstDisclaimerA_->addItems(kontaktzeilen_);
}

void frmInfo::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    const QPalette p = FensterHintergrund(this, Farbschema);
    picButtons_->setPalette(p);

    // The pairs are handled alike: the silver label gives font, place and text, the black one
    // follows it.
    const std::array<QLabel*, 2>* paare[3] = {&lblTitle_, &lblSubTitel_, &lblVersion_};
    for (const auto* paar : paare) {
        QLabel* unten = (*paar)[0];
        QLabel* oben = (*paar)[1];
        QPalette lp = unten->palette();
        lp.setColor(QPalette::WindowText, VbFarbe(0xC0C0C0));
        unten->setPalette(lp);
        // The silver copy lies behind the black text as its shadow, 60 twips down and right for
        // the 48-point title and in proportion for the smaller texts, so that these read as one
        // text with a shadow rather than as a doubled one.
        const int versatz = std::max(1, px(60.0 * unten->font().pointSizeF() / 48.0));
        // Measured from the silver label, which stays where the constructor put it, so repeated
        // resizing does not add up the shift.
        oben->setGeometry(unten->x() - versatz, unten->y() - versatz, unten->width(), unten->height());
        oben->setText(unten->text());
        oben->raise();
    }
    // A minimised window has no useful inner size, so the layout of the last normal size is kept.
    if (!isMinimized()) {
        const int innenH = height();
        const int innenB = width();
        rtbLizenz_->resize(rtbLizenz_->width(), innenH - (rtbLizenz_->y() + px(120)));
        // The button bar moves into the lower right corner before the licence text gets its width,
        // because that width is taken from the bar's new x. With the bar at 13185 twips the text
        // is 13065 wide; starting at 60 it ends at 13125, which leaves 60 twips free on either
        // side.
        picButtons_->move(innenB - picButtons_->width(), innenH - picButtons_->height());
        rtbLizenz_->resize(picButtons_->x() - px(120), rtbLizenz_->height());
    }
    // Here the shadow is derived from the front label, 30 twips down and right.
    Label4_[0]->setGeometry(Label4_[1]->geometry().translated(px(30), px(30)));
    Label4_[1]->raise();
}

// Picks the last but one contact line whichever row was clicked: of six lines, row 4. With fewer
// than two lines the selection and EmailAdresse stay as they were.
void frmInfo::emailZeileWaehlen()
{
    const int zeile = static_cast<int>(kontaktzeilen_.size()) - 2;
    if (zeile < 0)
        return;
    lstDisclaimerA_->setCurrentRow(zeile);
    // Trimmed because EmailSenden compares the address exactly with VertriebAdresse().
    EmailAdresse = kontaktzeilen_[zeile].trimmed();
}

bool frmInfo::eventFilter(QObject* watched, QEvent* event)
{
    // Acts on the release, not the press: the list selects the clicked row itself on the press,
    // and the choice made here then replaces it.
    if (event->type() == QEvent::MouseButtonRelease
        && (watched == Label4_[0] || watched == Label4_[1] || watched == lstDisclaimerA_->viewport())) {
        emailZeileWaehlen();
    } else if (event->type() == QEvent::MouseButtonPress && watched == lstDisclaimerA_->viewport()) {
        lstDisclaimerA_->clearSelection();
    } else if (event->type() == QEvent::KeyRelease && watched == lstDisclaimerA_) {
        // Moving through the list with the keyboard picks the address as a click does.
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_Space:
            emailZeileWaehlen();
            break;
        default:
            break;
        }
    }
    // The filter only watches; the events still go on to the controls, so the list keeps its
    // normal scrolling and key handling.
    return QDialog::eventFilter(watched, event);
}

void frmInfo::SendeeMail(const QString& eMail, const QString& subject, const QString& body)
{
    OeffnenFehlerZeigen(AdresseOeffnen(MailtoLink(eMail, subject, body)));
}

void frmInfo::EmailSenden()
{
    if (EmailAdresse.isEmpty()) {
        ShowPlainMsgBox(QStringLiteral("Wählen Sie zuerst Vertrieb oder Support"), vbOKOnly, programmTitel());
        return;
    }
    QString subject;
    QString body;
    // Only the sales address gets a prepared subject and text; for another address both stay
    // empty.
    if (EmailAdresse == VertriebAdresse()) {
        subject = QStringLiteral("Anregung/Frage zu ") + programmTitel();
        body = QStringLiteral("Ich bin im Besitz von ") + programmTitel() + QLatin1Char(' ') + versionText()
             + QStringLiteral(". Ich habe folgende Anregung oder Frage zum Programm:");
    }
    SendeeMail(EmailAdresse, subject, body);
}

void frmInfo::StartSysInfo()
{
    const QString programm = SystemInfoProgramm();
    // An empty program name is not started; it ends in the same message as a failed start.
    if (!programm.isEmpty() && platform::startProgram(programm))
        return;
    ShowMsgBox(QStringLiteral("Systeminformationsprogramm zur Zeit nicht verfügbar."), vbOKOnly, QString());
}

void frmInfo::closeEvent(QCloseEvent* event)
{
    // Button 0 comes through here as well, since its command calls close().
    Sanduhr(false);
    QDialog::closeEvent(event);
}
