// The windows as a player opens them on the largest data the program is made for: a tip
// list of 1,000,000 rows in the main window and a history of 30,000 draws. Each step runs
// three times, each time in a fresh process on a 1280x1024 screen and a fresh copy of the
// program folder: the main window shown with the list (except where the step opens one), then
// the click from the event loop. A timer on
// the window's thread records the longest stretch between two looks at events (max gap) from
// the click until the window has painted and stayed idle for 100 ms, or the command has ended.
// Printed per step: the longest gap, best of 3 and median, beside the goal of 50 ms, and the
// median time from the click to that end. A step counts only when it did its work (the list
// shown with all its rows, the window filled from the history, the command's counts).
#include "fensterbench.h"
#include "benchhilfe.h"
#include "core/globals.h"
#include "core/modTippliste.h"
#include "core/modZiehungen.h"
#include "core/records.h"
#include "history/frmHistory.h"
#include "mainwindow/frmOptionen.h"
#include "platform/htmlpreview_ui.h"
#include "selection/frmGruppenspiel.h"
#include "selection/frmKenoType.h"
#include "selection/frmZahlenauswahl.h"
#include "selection/modVorhersage.h"
#include "slips/formOnlineTippAbgabe.h"
#include "slips/frmPrintersetup.h"
#include "statistics/frmVorhersage.h"
#include "winnings/frmGewinne.h"
#include "mainwindow/frmMain.h"
#include "core/modGrid.h"
#include "mainwindow/grid_ui.h"
#include "platform/appdirs.h"
#include "platform/atomicfile.h"
#include "platform/chart_ui.h"
#include "platform/datagrid_ui.h"
#include "platform/filedialog.h"
#include "platform/modal_ui.h"
#include "platform/msgbox.h"
#include "platform/shell.h"
#include "platform/speichervorrat.h"
#include "platform/zahlenbrett_ui.h"
#include "slips/formScheinNrVergabe.h"
#include "slips/frmPrintX.h"
#include "statistics/formSystemauswertung.h"
#include "statistics/frmAuswertung.h"
#include "statistics/frmRangfolge.h"
#include "statistics/frmTippsummen.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <unistd.h>
#include <cstdio>
#include <functional>
#include <random>
#include <vector>

namespace {

constexpr qint64 kZeilen = 1000000;
constexpr int kZiehungen = 30000;
constexpr int kLaeufe = 3;

using benchhilfe::msSeit;
using benchhilfe::Uhr;

QString listeIn(const QString& programm) { return programm + QStringLiteral("/TIPPS/Liste.KENO"); }

// One step: what the player clicks in the main window; for a step in a window the main
// window opens modally, the command given there once it is open (none: the opening is the
// step); the check of what the window shows afterwards, empty when it did its work; what the
// player does in the window before the command, not measured.
struct Schritt {
    const char* name;
    std::function<void(frmMain&)> klick;
    std::function<void(QDialog*)> befehl;
    std::function<QString(frmMain&, QDialog*)> pruefen;
    std::function<void(QDialog*)> vorbereiten = {};
    bool imHauptfenster = false;                    // the command runs in the main window, no window opens
    std::function<void(frmMain&)> vorher = {};      // before the click, not measured (answers, files)
};

// A button of a window's row by its name, cmdButton(i).
QPushButton* knopf(QWidget* w, int i)
{
    return w->findChild<QPushButton*>(QStringLiteral("cmdButton(%1)").arg(i));
}

// A window of the class W opened, and no message shown on the way but those the step expects
// (by title).
template <typename W>
QString offen(QDialog* d, const char* was, std::initializer_list<const char*> erwartet = {})
{
    if (!qobject_cast<W*>(d))
        return QStringLiteral("kein Fenster: %1").arg(QLatin1String(was));
    for (const platform::ShownMessage& m : platform::shownMessages())
        if (std::none_of(erwartet.begin(), erwartet.end(), [&](const char* t) { return m.request.title == QString::fromUtf8(t); }))
            return QStringLiteral("Meldung: %1").arg(m.request.title);
    return QString();
}

// The text file of the import step: the list's rows as the export writes them.
QString textIn(const QString& programm) { return programm + QStringLiteral("/Textdateien/Import.txt"); }

template <typename W>
W* als(QDialog* d)
{
    return qobject_cast<W*>(d);
}

QString zeilenPruefen(qint64 ist, qint64 soll, const char* was)
{
    return ist == soll ? QString() : QStringLiteral("%1: %2 statt %3").arg(QLatin1String(was)).arg(ist).arg(soll);
}

constexpr qint64 kSystemReihen = 1081575;   // 8 out of 25
constexpr qint64 kGruppenReihen = 658008;   // 5 out of 40

// Datei > Neu with tips through groups, into a new list.
void gruppenListe(frmMain&)
{
    platform::queueFileName(platform::programFolder() + QStringLiteral("/TIPPS/Gruppen.KENO"));
    platform::queueMessageAnswer(vbYes);
}

const std::vector<Schritt>& schritte()
{
    static const std::vector<Schritt> s = {
        {"Hauptfenster_Liste_oeffnen",
         [](frmMain& w) {
             platform::queueFileName(listeIn(platform::programFolder()));
             w.mnuDatei_Click(1);   // Öffnen
         },
         {},
         [](frmMain& w, QDialog*) {
             if (TippDatei != listeIn(platform::programFolder()) || !platform::shownMessages().empty())
                 return QStringLiteral("die Liste ist nicht offen");
             return zeilenPruefen(w.Grid1()->rowCount(), kZeilen, "Zeilen im Grid");
         }},
        {"Scheindruck_oeffnen", [](frmMain& w) { w.mnuPrint_Click(0); }, {},
         [](frmMain&, QDialog* d) {
             const frmPrintX* f = als<frmPrintX>(d);
             return f ? zeilenPruefen(f->modell().AnzahlReihen(), kZeilen, "Reihen im Druckfenster")
                      : QStringLiteral("kein Druckfenster");
         }},
        {"Scheinnummern_oeffnen",
         [](frmMain& w) { emit w.Grid1()->HeaderClick(grid::SpScheinNr); },
         {},
         [](frmMain&, QDialog* d) {
             const FormScheinNrVergabe* f = als<FormScheinNrVergabe>(d);
             if (!f)
                 return QStringLiteral("kein Scheinnummern-Fenster");
             return zeilenPruefen(static_cast<qint64>(f->scheine().size()), kZeilen / 5, "Scheine");
         }},
        {"Ziehungsanalyse_oeffnen", [](frmMain& w) { w.mnuAnalyse_Click(0); }, {},
         [](frmMain&, QDialog* d) {
             const frmAuswertung* f = als<frmAuswertung>(d);
             return f ? zeilenPruefen(f->cmbBis()->count(), kZiehungen, "Ziehungen in der Bereichsliste")
                      : QStringLiteral("keine Ziehungsanalyse");
         }},
        {"Tippsummen_oeffnen", [](frmMain& w) { w.mnuAnalyse_Click(1); }, {},
         [](frmMain&, QDialog* d) { return als<frmTippsummen>(d) ? QString() : QStringLiteral("keine Tippsummen"); }},
        {"Tippsummen_berechnen", [](frmMain& w) { w.mnuAnalyse_Click(1); },
         [](QDialog* d) { knopf(d, 2)->click(); },
         [](frmMain&, QDialog* d) {
             const frmTippsummen* f = als<frmTippsummen>(d);
             return f ? zeilenPruefen(f->zaehlung().geprueft, kZiehungen, "geprüfte Ziehungen")
                      : QStringLiteral("keine Tippsummen");
         }},
        {"Rangfolge_oeffnen", [](frmMain& w) { w.mnuAnalyse_Click(2); }, {},
         [](frmMain&, QDialog* d) {
             const frmRangfolge* f = als<frmRangfolge>(d);
             return f ? zeilenPruefen(f->cmbBis()->count(), 70, "Zahlen in der Bereichsliste")
                      : QStringLiteral("keine Rangfolge");
         }},
        {"Rangfolge_berechnen", [](frmMain& w) { w.mnuAnalyse_Click(2); },
         [](QDialog* d) { knopf(d, 1)->click(); },   // Berechnen
         [](frmMain&, QDialog* d) {
             const frmRangfolge* f = als<frmRangfolge>(d);
             if (!f || !platform::shownMessages().empty())
                 return QStringLiteral("die Rangfolge ist nicht berechnet");
             return zeilenPruefen(f->Graph1()->pointCount(), 70, "Zahlen im Diagramm");
         }},
        {"Systemauswertung_oeffnen", [](frmMain& w) { w.mnuAnalyse_Click(5); }, {},
         [](frmMain&, QDialog* d) {
             return als<formSystemauswertung>(d) ? QString() : QStringLiteral("keine Systemauswertung");
         }},
        {"Systemauswertung_auswerten", [](frmMain& w) { w.mnuAnalyse_Click(5); },
         [](QDialog* d) { knopf(d, 2)->click(); },   // Auswerten
         [](frmMain&, QDialog* d) {
             const formSystemauswertung* f = als<formSystemauswertung>(d);
             if (!f)
                 return QStringLiteral("keine Systemauswertung");
             if (f->modell().Auswahlzahlen().split(QLatin1Char(' '), Qt::SkipEmptyParts).size() != 10
                 || f->sevGrid1()->rowCount() != 9 || !platform::shownMessages().empty())
                 return QStringLiteral("die Auswertung ist nicht gelaufen: %1 Zahlen, %2 Zeilen").arg(f->modell().Auswahlzahlen()).arg(f->sevGrid1()->rowCount());
             qint64 tipps = 0;   // the tips of each KENO type, added up
             for (qint64 r = 1; r <= 9; ++r)
                 tipps += f->sevGrid1()->cellText(r, QStringLiteral("tAnz")).remove(QLatin1Char('.')).toLongLong();
             return zeilenPruefen(tipps, kZeilen, "ausgewertete Reihen");
         },
         [](QDialog* d) {
             platform::queueFileName(listeIn(platform::programFolder()));
             knopf(d, 3)->click();   // the list as the system
             for (const int n : {3, 11, 19, 27, 35, 43, 51, 59, 64, 70})
                 als<formSystemauswertung>(d)->cmdZahl()->klicken(n - 1);
         }},
        {"Zahlenauswahl_oeffnen", [](frmMain& w) { w.mnuEdit_Click(0); }, {},
         [](frmMain&, QDialog* d) {
             const QString f = offen<frmZahlenauswahl>(d, "Zahlenauswahl");
             if (!f.isEmpty())
                 return f;
             // The draw list and the opening's proposal, 20 values a draw, over the whole history.
             const QString liste = zeilenPruefen(als<frmZahlenauswahl>(d)->cmbZiehung()->count(), kZiehungen, "Ziehungen in der Liste");
             if (!liste.isEmpty())
                 return liste;
             qint64 werte = 0;
             for (const int32_t n : auswahl::GaussVerteilung[0])
                 werte += n;
             return zeilenPruefen(werte, 20 * qint64{kZiehungen}, "Werte des Zahlenvorschlags");
         }},
        {"KenoTyp_oeffnen", [](frmMain& w) { w.KenoTyp_Zeigen(); }, {},
         [](frmMain&, QDialog* d) { return offen<frmKenoType>(d, "KENO-Typ"); }},
        {"KenoTyp_generieren", [](frmMain& w) { w.KenoTyp_Zeigen(); },
         [](QDialog* d) { als<frmKenoType>(d)->cmdButton(3)->click(); },   // Tippreihen berechnen
         [](frmMain&, QDialog* d) {
             const QString f = offen<frmKenoType>(d, "KENO-Typ");
             if (!f.isEmpty())
                 return f;
             return zeilenPruefen(QFileInfo(TippDatei).size() / TippSatz::Size, kZeilen + kSystemReihen, "Reihen in der Liste");
         },
         [](QDialog* d) {
             // The full system of type 8 out of the 25 numbers chosen, after the list's rows.
             frmKenoType* f = als<frmKenoType>(d);
             f->txtAnzTipps(6)->setText(QString::number(kSystemReihen));
             f->txtAnzTipps_KeyUp(6);
             f->txtAnzTipps_LostFocus(6);
         },
         false,
         [](frmMain&) {
             WahlFlags.fill(0);
             QStringList t;
             for (int z = 1; z <= 25; ++z) {
                 WahlFlags[static_cast<size_t>(z)] = 1;
                 t << QStringLiteral("%1").arg(z, 2, 10, QLatin1Char('0'));
             }
             WahlFlags[0] = 25;
             WahlzahlenText = t.join(QLatin1Char(' '));
         }},
        {"Gruppenspiel_oeffnen", [](frmMain& w) { w.mnuDatei_Click(0); }, {},   // Neu, tips through groups
         [](frmMain&, QDialog* d) { return offen<frmGruppenspiel>(d, "Gruppenspiel", {"Abfrage zur geplanten Tipperstellung"}); }, {}, false,
         gruppenListe},
        {"Gruppenspiel_filtern", [](frmMain& w) { w.mnuDatei_Click(0); },
         [](QDialog* d) { als<frmGruppenspiel>(d)->cmdButton(2)->click(); },   // Filtern
         [](frmMain&, QDialog* d) {
             const QString f = offen<frmGruppenspiel>(d, "Gruppenspiel", {"Abfrage zur geplanten Tipperstellung"});
             if (!f.isEmpty())
                 return f;
             return zeilenPruefen(QFileInfo(TippDatei).size() / TippSatz::Size, kGruppenReihen, "Reihen in der Liste");
         },
         [](QDialog* d) {
             // Type 5 over all 12,103,014 ranks; kept: the five numbers all out of 1 to 40.
             frmGruppenspiel* f = als<frmGruppenspiel>(d);
             QStringList a;
             for (int z = 1; z <= 40; ++z)
                 a << QString::number(z);
             f->txtGroup(0)->setText(a.join(QLatin1Char(' ')));
             f->txtMax(0)->setText(QStringLiteral("5"));
             f->txtMin(0)->setText(QStringLiteral("5"));
             f->optTyp(3)->click();
         },
         false, gruppenListe},
        {"Gewinne_oeffnen", [](frmMain& w) { w.mnuWin_Click(0); }, {},
         [](frmMain&, QDialog* d) { return offen<frmGewinne>(d, "Gewinnermittlung", {"Anzeige der Tipps geblockt"}); }},
        {"Gewinne_auswerten", [](frmMain& w) { w.mnuWin_Click(0); },
         [](QDialog* d) { knopf(d, 2)->click(); },   // Auswerten, every draw against every row
         [](frmMain&, QDialog* d) {
             const QString f = offen<frmGewinne>(d, "Gewinnermittlung", {"Anzeige der Tipps geblockt"});
             if (!f.isEmpty())
                 return f;
             const frmGewinne* g = als<frmGewinne>(d);
             if (!g->modell().ergebnis())
                 return QStringLiteral("keine Gewinne ermittelt (Auswerten %1)").arg(knopf(d, 2)->isEnabled() ? "frei" : "gesperrt");
             return zeilenPruefen(static_cast<qint64>(g->modell().ergebnis()->ziehungen.size()), kZiehungen, "ausgewertete Ziehungen");
         },
         [](QDialog* d) { d->findChild<platform::DataGrid*>(QStringLiteral("Grid1"))->selectAllRows(); }},
        {"Druckereinstellungen_oeffnen", [](frmMain& w) { w.mnuPrint_Click(1); }, {},
         [](frmMain&, QDialog* d) { return offen<frmPrintersetup>(d, "Druckereinstellungen"); }},
        {"OnlineVorschau_oeffnen", [](frmMain& w) { w.mnuOTA_Click(1); }, {},
         [](frmMain&, QDialog* d) { return offen<formOnlineTippAbgabe>(d, "OnlineTipp-Sendevorschau"); }},
        {"Ausbleiber_oeffnen", [](frmMain& w) { w.mnuAnalyse_Click(3); }, {},
         [](frmMain&, QDialog* d) { return offen<frmVorhersage>(d, "Ausbleiber"); }},
        {"Optionen_oeffnen", [](frmMain& w) { w.mnuExtras_Click(0); }, {},
         [](frmMain&, QDialog* d) { return offen<frmOptionen>(d, "Optionen"); }},
        {"HTML_Report", [](frmMain& w) { knopf(&w, 2)->click(); }, {},   // the report, up to its preview
         [](frmMain&, QDialog* d) { return offen<platform::HtmlPreview>(d, "Report-Vorschau"); }},
        {"Sortieren", [](frmMain& w) { knopf(&w, 3)->click(); }, {},
         [](frmMain& w, QDialog*) {
             if (!platform::shownMessages().empty())
                 return QStringLiteral("Meldung: %1").arg(platform::shownMessages().front().request.title);
             return zeilenPruefen(w.Grid1()->rowCount(), kZeilen, "Zeilen im Grid");
         }, {}, true},
        {"Export", [](frmMain& w) { w.mnuDatei_Click(8); }, {},   // ends with its report of the file written
         [](frmMain&, QDialog*) {
             const auto& m = platform::shownMessages();
             return m.size() == 1 && m[0].request.title == QLatin1String("Export als Textdatei")
                        ? QString()
                        : QStringLiteral("%1 Meldungen: %2").arg(m.size()).arg(m.empty() ? QString() : m.back().request.title + QStringLiteral(" / ") + m.back().request.text.left(80));
         }, {}, true,
         [](frmMain&) { platform::queueFileName(platform::programFolder() + QStringLiteral("/Textdateien/Export.TXT")); }},
        {"Textimport", [](frmMain& w) { w.mnuDatei_Click(1); }, {},   // Öffnen of a text file of 1,000,000 rows
         [](frmMain& w, QDialog*) {
             if (!platform::shownMessages().empty())
                 return QStringLiteral("Meldung: %1").arg(platform::shownMessages().front().request.title);
             return zeilenPruefen(w.Grid1()->rowCount(), kZeilen, "Zeilen im Grid");
         }, {}, true,
         [](frmMain&) {
             TippDatei.clear();
             platform::queueFileName(textIn(platform::programFolder()));
         }},
        {"Konvertierung", [](frmMain& w) { w.mnuDatei_Click(1); }, {},   // Öffnen of a list of the old format
         [](frmMain& w, QDialog*) {
             if (!platform::shownMessages().empty())
                 return QStringLiteral("Meldung: %1").arg(platform::shownMessages().front().request.title);
             return zeilenPruefen(w.Grid1_Rows(), kZeilen, "Zeilen im Grid");
         }, {}, true,
         [](frmMain&) {
             // An old list: its times lie before the new format (the copy of the folder made them new).
             const QString alt = platform::programFolder() + QStringLiteral("/TIPPS/Alt.KENO");
             const QDateTime damals(QDate(2014, 1, 1), QTime(12, 0));
             SetFileTimes(alt, damals, damals, damals);
             platform::queueFileName(alt);
         }},
        {"Zeile_loeschen", [](frmMain& w) { knopf(&w, 1)->click(); }, {},   // the first row
         [](frmMain&, QDialog*) {
             if (!platform::shownMessages().empty())
                 return QStringLiteral("Meldung: %1").arg(platform::shownMessages().front().request.title);
             return zeilenPruefen(QFileInfo(TippDatei).size() / TippSatz::Size, kZeilen - 1, "Reihen in der Liste");
         }, {}, true, [](frmMain& w) { w.Grid1_SetCurrentRow(1); }},
        {"Historie_oeffnen", [](frmMain& w) { w.mnuZiehungen_Click(0); }, {},
         [](frmMain&, QDialog* d) {
             const frmHistory* f = als<frmHistory>(d);
             return f ? zeilenPruefen(f->Grid1()->rowCount(), kZiehungen, "Ziehungen im Grid")
                      : QStringLiteral("keine Historie");
         }},
    };
    return s;
}

// Notes a paint of any widget of the window ziel.
struct Maler : QObject {
    QWidget* ziel = nullptr;
    bool gemalt = false;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Paint && ziel && o->isWidgetType() && static_cast<QWidget*>(o)->window() == ziel)
            gemalt = true;
        return false;
    }
};

// The fresh process: the step named, over the program folder given. Writes the longest gap
// and the time from the click to the end, then "ok" or what the step failed to do.
int schrittImFenster(const QString& name, const QString& programm)
{
    const auto it = std::find_if(schritte().begin(), schritte().end(),
                                 [&](const Schritt& s) { return name == QLatin1String(s.name); });
    if (it == schritte().end())
        return 1;
    const Schritt& schritt = *it;
    platform::speicherVorhalten(32 << 20);   // as the program does at its start
    platform::setProgramFolder(programm);
    platform::setShellRecording(true);
    platform::setModalFallback([](QDialog*) { return 0; });
    IniDatei = programm + QStringLiteral("/Quotara.ini");
    TippsJeSchein = 5;
    frmMain w;
    w.show();
    benchhilfe::ruhen(300);
    const bool imHauptfenster = schritt.imHauptfenster || name == QLatin1String("Hauptfenster_Liste_oeffnen");
    const bool ohneListe = name == QLatin1String("Hauptfenster_Liste_oeffnen") || name == QLatin1String("Textimport")
                           || name == QLatin1String("Konvertierung");
    if (!ohneListe) {
        TippDatei = listeIn(programm);
        w.Grid1_fill(TippDatei);
        benchhilfe::ruhen(300);
    }
    platform::clearMessages();

    Maler maler;
    qApp->installEventFilter(&maler);
    benchhilfe::Lueckenmesser sonde;
    double luecke = -1, dauer = -1;
    QString fehler = QStringLiteral("kein Fenster geöffnet");
    Uhr::time_point t0;
    // The end of a step: painted (where asked) and then 100 ms idle.
    const auto abschliessen = [&](bool bemalt) {
        if (!benchhilfe::warteBis([&] { return !bemalt || maler.gemalt; }, 60000))
            return false;
        benchhilfe::ruhen(100);
        dauer = msSeit(t0);
        sonde.stop();
        luecke = sonde.laengsteMs();
        return true;
    };
    if (!imHauptfenster)
        platform::queueModalHandler([&](QDialog* d) {
            maler.ziel = d;
            if (!schritt.befehl) {
                if (!abschliessen(true))
                    fehler = QStringLiteral("das Fenster hat nicht gemalt");
                else
                    fehler = schritt.pruefen(w, d);
                return 0;
            }
            // The window open and idle, then the command as its button starts it.
            if (!benchhilfe::warteBis([&] { return maler.gemalt; }, 60000)) {
                fehler = QStringLiteral("das Fenster hat nicht gemalt");
                return 0;
            }
            if (schritt.vorbereiten)
                schritt.vorbereiten(d);
            benchhilfe::ruhen(300);
            bool fertig = false;
            QTimer::singleShot(0, d, [&] {
                sonde.start();
                t0 = Uhr::now();
                schritt.befehl(d);
                fertig = true;
            });
            if (!benchhilfe::warteBis([&] { return fertig; }, 600000) || !abschliessen(false))
                fehler = QStringLiteral("der Befehl ist nicht fertig geworden");
            else
                fehler = schritt.pruefen(w, d);
            return 0;
        });
    else
        maler.ziel = &w;
    if (schritt.vorher)
        schritt.vorher(w);
    bool geklickt = false;
    QTimer::singleShot(0, &w, [&] {
        if (!schritt.befehl) {
            sonde.start();
            t0 = Uhr::now();
        }
        schritt.klick(w);
        geklickt = true;
        maler.gemalt = false;   // the main window painted after the command
    });
    benchhilfe::warteBis([&] { return geklickt; }, 600000);
    if (imHauptfenster)
        fehler = abschliessen(true) ? schritt.pruefen(w, nullptr) : QStringLiteral("die Liste wurde nicht gemalt");
    qApp->removeEventFilter(&maler);
    std::printf("%.3f %.3f\n%s\n", luecke, dauer, fehler.isEmpty() ? "ok" : fehler.toUtf8().constData());
    std::fflush(stdout);
    return 0;
}

// The program folder every run starts from: the history and the list of the TIPPS folder.
const QString& programmOrdner()
{
    static const QString programm = [] {
        const QString p = benchhilfe::ordner().path() + QStringLiteral("/programm");
        QDir().mkpath(p + QStringLiteral("/TIPPS"));
        std::mt19937 gen(5);
        std::vector<ZiehungsSatz> ziehungen = benchhilfe::zufallsZiehungen(kZiehungen, gen);
        platform::replaceFileContents(p + QStringLiteral("/KENO.dat"), serialize(ziehungen));
        // Their text form, which the main window counts at its start for the draw statistics.
        platform::replaceFileContents(p + QStringLiteral("/keno.txt"), ZiehungenAlsText(ziehungen));
        // The same draws with their numbers in order, as the start-up keeps them for the winnings.
        for (ZiehungsSatz& z : ziehungen)
            std::sort(z.z.begin(), z.z.end());
        platform::replaceFileContents(p + QStringLiteral("/KENOsort.dat"), serialize(ziehungen));
        platform::replaceFileContents(listeIn(p), benchhilfe::listenBytes(kZeilen));
        // The same rows as a text file, as the export writes them.
        QDir().mkpath(p + QStringLiteral("/Textdateien"));
        QByteArray text;
        text.reserve(kZeilen * 20);
        for (qint64 i = 0; i < kZeilen; ++i) {
            const int typ = 2 + static_cast<int>(i % 9);
            for (int k = 0; k < typ; ++k) {
                if (k)
                    text += ',';
                text += QByteArray::number((i * 7 + k * 13) % 70 + 1).rightJustified(2, '0');
            }
            text += "\r\n";
        }
        platform::replaceFileContents(textIn(p), text);
        // The rows in the old record format, converted when the list is opened.
        QByteArray alt(kZeilen * TippSatzAlt::Size, '\0');
        for (qint64 i = 0; i < kZeilen; ++i)
            for (int k = 0; k < 2 + i % 9; ++k)
                alt[i * TippSatzAlt::Size + k] = static_cast<char>((i * 7 + k * 13) % 70 + 1);
        platform::replaceFileContents(p + QStringLiteral("/TIPPS/Alt.KENO"), alt);
        return p;
    }();
    return programm;
}

// A copy of the folder von in nach, subfolders included.
bool kopieren(const QString& von, const QString& nach)
{
    QDir().mkpath(nach);
    const QDir quelle(von);
    for (const QFileInfo& f : quelle.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString ziel = nach + QLatin1Char('/') + f.fileName();
        if (f.isDir() ? !kopieren(f.filePath(), ziel) : !QFile::copy(f.filePath(), ziel))
            return false;
    }
    return true;
}

void BM_Fenster(benchmark::State& state, const char* name)
{
    std::vector<double> luecken, dauern;
    for (auto _ : state) {
        for (int i = 0; i < kLaeufe; ++i) {
            // Every run on a program folder as it was made: steps change the list and write files.
            QTemporaryDir lauf;
            const QString programm = lauf.path() + QStringLiteral("/programm");
            if (!kopieren(programmOrdner(), programm)) {
                state.SkipWithError("the program folder could not be copied");
                return;
            }
            ::sync();   // the copy on the disk before the run, so no write-back of it falls into the run
            const QList<QByteArray> zeilen = benchhilfe::frischerLauf(
                {QStringLiteral("--schritt=") + QLatin1String(name), programm}, 900000, true);
            double werte[2];
            if (zeilen.size() != 2 || !benchhilfe::zahlenDerZeile(zeilen[0], werte, 2)) {
                state.SkipWithError("the fresh process failed");
                return;
            }
            if (zeilen[1] != "ok") {
                state.SkipWithError(zeilen[1].constData());
                return;
            }
            luecken.push_back(werte[0]);
            dauern.push_back(werte[1]);
        }
    }
    std::sort(luecken.begin(), luecken.end());
    std::sort(dauern.begin(), dauern.end());
    state.counters["best_gap_ms"] = luecken.front();
    state.counters["median_gap_ms"] = luecken[luecken.size() / 2];
    state.counters["goal_gap_ms"] = 50;
    state.counters["median_ms"] = dauern[dauern.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    for (const Schritt& s : schritte())
        benchmark::RegisterBenchmark(s.name, BM_Fenster, s.name)->Iterations(1)->Unit(benchmark::kMillisecond);
    return benchhilfe::fensterMain(argc, argv, "--schritt=",
                                   [](const QString& a, const QString& b) { return schrittImFenster(a, b); });
}
