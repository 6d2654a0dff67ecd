// The print command of the slip print dialog: one slip or a series on the slip printer, one PDF
// job per slip read back with poppler-utils, the status texts, the cancel between two slips and
// the printer selection afterwards.
#include "core/globals.h"
#include "platform/drucker.h"
#include "platform/msgbox.h"
#include "slips/modScheinParameter.h"
#include "slips/modScheinStartwerte.h"
#include "slips/modScheinlayout.h"
#include "slips/scheindruck_ui.h"
#include "platform/langerbefehl_ui.h"
#include "support/cupsd.h"
#include "support/pdfwoerter.h"
#include "support/scheindrucker.h"
#include "support/testenv.h"

#include <QDir>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

using namespace scheine;

using namespace pdftest;
using scheintest::nummerIn;

namespace {

// What slip nr holds in the test: its own numbers in fields 0 and 2, field 4 a full tip.
ScheinInhalt inhaltVon(int nr)
{
    ScheinInhalt s;
    const int a = nr % 39 + 1;
    s.felder = {QStringLiteral("%1 %2").arg(a).arg(a + 20), QString(),
                QStringLiteral("%1 %2 %3").arg(a + 1).arg(a + 30).arg(70), QString(),
                QStringLiteral("1 2 3 4 5 6 7 8 9 10")};
    s.teilnahme = QStringLiteral("1,0,0,1,0,0,0,0,1,0,0,0,0,0,0,0,0");   // Plus 5 "ja", 2 euro, 3 draws
    return s;
}

} // namespace

class ScheindruckLaufTest : public MitScheindrucker<ProgramFolderTest> {
protected:
    // A print command whose preview shows the slips of inhaltVon.
    Scheindruck auftrag(int serie, int von, int bis, int anzahl = 6)
    {
        Scheindruck d;
        d.chkSerie = serie;
        d.von = von;
        d.bis = bis;
        d.anzahlScheine = anzahl;
        gezeigt_ = von;
        d.zeigen = [this](int nr) {
            gezeigt_ = nr;
            gezeigteScheine.push_back(nr);
        };
        d.inhalt = [this] { return inhaltVon(gezeigt_); };
        return d;
    }

    // Records the status texts; answers false from report number abbruchBei on.
    platform::Progress fortschritt(int abbruchBei = 0)
    {
        return [this, abbruchBei](qint64, qint64 max, const QString& text) {
            if (max == 0) {
                statustexte << QStringLiteral("<leer>");
                return true;
            }
            statustexte << text;
            return abbruchBei == 0 || statustexte.size() < abbruchBei;
        };
    }

    // The PDF of the job printed for slip nr holds exactly the marks the layout's recorder gives for
    // that slip: every "X" at its place, and the red "# nr".
    void pruefeSchein(const platform::Druckauftrag& job, int nr)
    {
        SCOPED_TRACE(nr);
        EXPECT_EQ(job.drucker, "Schein-PDF");
        EXPECT_EQ(job.angaben.orientation, ScheinStartwerte(6).Orientation);
        ASSERT_TRUE(job.angaben.schacht);
        EXPECT_EQ(job.angaben.schacht->schluessel, "Manual");   // the bin of the set-up
        Scheinlayout l;
        ASSERT_TRUE(Scheinlayout_berechnen(l));
        MarkenRecorder r;
        const ScheinInhalt s = inhaltVon(nr);
        for (int f = 0; f < static_cast<int>(s.felder.size()); ++f)
            Tippfeld_drucken(l, r, f, s.felder[f]);
        Teilnahme_drucken(l, r, s.teilnahme, s.einsatzJeFeld, QString::number(nr));
        const auto w = woerter(job.datei);
        EXPECT_EQ(scheintest::kreuzePruefen(w, r), 2 + 3 + 10 + 3 + 3);   // three tips, their type boxes, Plus 5, stake, draws
        for (const MarkenRecorder::Marke& m : r.marken) {
            if (m.text != "X") {
                EXPECT_EQ(m.text, "# " + QString::number(nr));
                EXPECT_TRUE(m.rot);
                EXPECT_TRUE(wortBei(w, "#", pt(m.y), pt(m.x)));
            }
        }
        for (const Wort& x : w) {
            if (x.text != "X" && x.text != "#") {
                EXPECT_EQ(x.text, QString::number(nr));
            }
        }
    }

    void pruefeDruckerZurueck()
    {
        EXPECT_EQ(platform::aktuellerDrucker().name, "Buero");
        EXPECT_EQ(platform::aktuellerDrucker().orientation, 1);
    }

    int gezeigt_ = 0;
    std::vector<int> gezeigteScheine;
    QStringList statustexte;
};

TEST_F(ScheindruckLaufTest, OneSlipIsOneJobWithTheLayoutsMarksAndItsNumberInTheList)
{
    const Ergebnis e = Spielscheine_drucken(auftrag(0, 1234, 1234, 2000), fortschritt());
    EXPECT_TRUE(e.istOk()) << e.grund.toStdString();
    EXPECT_TRUE(platform::shownMessages().empty());
    ASSERT_EQ(platform::druckauftraege().size(), 1u);
    pruefeSchein(platform::druckauftraege()[0], 1234);
    EXPECT_EQ(statustexte, QStringList({"ScheinNr. 1.234 wird gedruckt.", "<leer>"}));
    EXPECT_TRUE(gezeigteScheine.empty());   // the slip the preview shows, as it shows it
    pruefeDruckerZurueck();
}

TEST_F(ScheindruckLaufTest, ASeriesPrintsSlipBySlipAndShowsTheFirstAgain)
{
    const Ergebnis e = Spielscheine_drucken(auftrag(1, 3, 5), fortschritt());
    EXPECT_TRUE(e.istOk());
    ASSERT_EQ(platform::druckauftraege().size(), 3u);
    for (int i = 0; i < 3; ++i)
        pruefeSchein(platform::druckauftraege()[i], 3 + i);
    EXPECT_EQ(gezeigteScheine, std::vector<int>({3, 4, 5, 3}));
    EXPECT_EQ(statustexte, QStringList({"ScheinNr. 3 wird gedruckt.", "ScheinNr. 4 wird gedruckt.",
                                        "ScheinNr. 5 wird gedruckt.", "<leer>"}));
    pruefeDruckerZurueck();
}

TEST_F(ScheindruckLaufTest, ACancelStopsTheSeriesBeforeTheNextSlip)
{
    const ErgebnisMit<int> e = Spielscheine_drucken(auftrag(1, 3, 5), fortschritt(2));
    EXPECT_TRUE(e.istAbgebrochen());
    EXPECT_EQ(e.wert, 1);   // slips printed
    ASSERT_EQ(platform::druckauftraege().size(), 1u);
    pruefeSchein(platform::druckauftraege()[0], 3);
    EXPECT_EQ(gezeigteScheine, std::vector<int>({3, 4, 3}));
    EXPECT_TRUE(platform::shownMessages().empty());
    pruefeDruckerZurueck();
}

TEST_F(ScheindruckLaufTest, SeriesBoundsAndTheSeriesSwitch)
{
    struct Fall {
        int serie, von, bis, anzahl;
        std::vector<int> gedruckt;
        std::vector<int> gezeigt;
    };
    const Fall faelle[] = {
        {1, 5, 3, 6, {}, {5}},                  // "von" above "bis": nothing, the "von" slip again
        {1, 4, 9, 5, {4, 5}, {4, 5, 4}},        // "bis" past the last slip: up to the last slip
        {2, 1, 1, 5, {}, {}},                   // a greyed switch prints nothing
    };
    for (const Fall& c : faelle) {
        SCOPED_TRACE(testing::Message() << c.von << ".." << c.bis);
        platform::druckauftraege().clear();
        gezeigteScheine.clear();
        platform::aktuellerDrucker() = {QStringLiteral("Buero"), 2, 0};
        EXPECT_TRUE(Spielscheine_drucken(auftrag(c.serie, c.von, c.bis, c.anzahl), fortschritt()));
        ASSERT_EQ(platform::druckauftraege().size(), c.gedruckt.size());
        for (size_t i = 0; i < c.gedruckt.size(); ++i)
            EXPECT_EQ(nummerIn(platform::druckauftraege()[i].datei), QString::number(c.gedruckt[i]));
        EXPECT_EQ(gezeigteScheine, c.gezeigt);
        pruefeDruckerZurueck();
    }
}

TEST_F(ScheindruckLaufTest, NoSlipPrinterShowsTheMessageAndLeavesThePrinterSelection)
{
    testenv::writeFile(IniDatei, "[Printer]\r\nLand=Hamburg\r\n");
    const Ergebnis e = Spielscheine_drucken(auftrag(1, 1, 3), fortschritt());
    EXPECT_TRUE(e.istFehler());
    EXPECT_TRUE(platform::druckauftraege().empty());
    EXPECT_TRUE(gezeigteScheine.empty());
    ASSERT_EQ(platform::shownMessages().size(), 1u);
    const platform::MessageRequest& m = platform::shownMessages()[0].request;
    EXPECT_EQ(m.flags, 23);
    EXPECT_EQ(m.title, "Kein Spielscheindrucker gefunden");
    EXPECT_EQ(m.text, QString::fromUtf8("Es wurde bisher kein Drucker für dem Spielscheindruck eingestellt,\r\n"
                                        "wählen Sie unter  Druckereinstellungen einen Drucker.\r\n\r\n"
                                        "Der Spielscheindruck wurde abgebrochen!"));
    EXPECT_EQ(platform::aktuellerDrucker().name, "Buero");
    EXPECT_EQ(platform::aktuellerDrucker().orientation, 2);
}

// Each refusal: its message, nothing printed, the printer selection back.
TEST_F(ScheindruckLaufTest, RefusedPrintsSayWhyAndPrintNothing)
{
    struct Fall {
        const char* name;
        std::function<void(Scheindruck&)> vorbereiten;
        const char* meldung;
    };
    const Fall faelle[] = {
        {"slip printer not installed",
         [&](Scheindruck&) {
             WriteToINI(IniDatei, ScheinStartwerte(6), ScheinAnzeige{}, QStringLiteral("Fort"), QStringLiteral("Hamburg"), 0);
         },
         "Der Spielscheindrucker \"Fort\" ist nicht installiert."},
        {"layout refused",
         [&](Scheindruck&) {
             testenv::writeFile(path("INI/HAM.ini"), "[DRUCKER]\r\nBORDER_LEFT=99999\r\n");
         },
         "BORDER_LEFT"},
        {"a filled field the slip does not have",
         [](Scheindruck& d) {
             d.inhalt = [] {
                 ScheinInhalt s = inhaltVon(1);
                 s.felder.push_back(QStringLiteral("5 6"));
                 return s;
             };
         },
         "Auf Schein 1 ist Tippfeld 6 belegt, das Spielschein-Layout hat aber nur 5 Tippfelder."},
        {"no draw option",
         [](Scheindruck& d) {
             d.inhalt = [] {
                 ScheinInhalt s = inhaltVon(1);
                 s.teilnahme = QStringLiteral("1,0,0,1,0,0,0,0,0,0,0,0,0,0,0,0,0");
                 return s;
             };
         },
         "Auf Schein 1 fehlt die Anzahl der Ziehungen."},
        {"stakes per field on Bayern's slip",
         [&](Scheindruck& d) {
             ScheinAnzeige a;
             a.paperBinName = QStringLiteral("Manuell");
             WriteToINI(IniDatei, ScheinStartwerte(2), a, QStringLiteral("Schein-PDF"), QStringLiteral("Bayern"), 0);
             d.inhalt = [] {
                 ScheinInhalt s = inhaltVon(1);
                 s.einsatzJeFeld = QStringLiteral("0,0,1,0");
                 return s;
             };
         },
         "Auf Schein 1 fehlt der Einsatz für die Tippfelder 3 und 5."},
    };
    for (const Fall& c : faelle) {
        SCOPED_TRACE(c.name);
        SetUp();
        Scheindruck d = auftrag(0, 1, 1);
        c.vorbereiten(d);
        const Ergebnis e = Spielscheine_drucken(d, fortschritt());
        EXPECT_TRUE(e.istFehler());
        EXPECT_TRUE(platform::druckauftraege().empty());
        ASSERT_EQ(platform::shownMessages().size(), 1u);
        const platform::MessageRequest& m = platform::shownMessages()[0].request;
        EXPECT_EQ(m.flags, vbOKOnly + vbCritical);
        EXPECT_TRUE(m.text.contains(QString::fromUtf8(c.meldung))) << m.text.toStdString();
        EXPECT_TRUE(m.text.endsWith("Der Spielscheindruck wurde abgebrochen!"));
        pruefeDruckerZurueck();
        TearDown();
    }
}

// ---------------------------------------------------------------------- a print system that stalls

// The slip printer is the queue "Schacht" of a scheduler the test starts; the run goes through a
// runner of a window with its "Abbrechen".
class ScheindruckCups : public ScheindruckLaufTest {
protected:
    void SetUp() override
    {
        ScheindruckLaufTest::SetUp();
        platform::setTestdrucker({});
        ASSERT_TRUE(cupsd.startSchacht()) << cupsd.fehler().toStdString();
        ScheinAnzeige a;
        a.paperBinNumber = QStringLiteral("2");
        ASSERT_TRUE(WriteToINI(IniDatei, ScheinStartwerte(6), a, QStringLiteral("Schacht"), QStringLiteral("Hamburg"), 0));
        platform::setDrucksystemFristen(800, 60000);
        teile.fenster = &fenster;
        teile.abbrechen = &abbrechen;
    }
    void TearDown() override
    {
        platform::setDrucksystemFristen(4000, 60000);
        ScheindruckLaufTest::TearDown();
    }

    Ergebnis drucken(Scheindruck d)
    {
        platform::LangerBefehl lauf(teile);
        d.lauf = &lauf;
        return Spielscheine_drucken(d, lauf.progress());
    }
    int auftraege() const { return static_cast<int>(QDir(cupsd.ausgabe()).entryList({"job-*.pdf"}).size()); }
    QString meldung() const { return platform::shownMessages().empty() ? QString() : platform::shownMessages().back().request.text; }

    TestCupsd cupsd;
    QWidget fenster;
    QPushButton abbrechen{&fenster};
    platform::LangerBefehlTeile teile;
};

// Stopped before the series: the first question ends at its limit with the print system's name,
// while the window keeps answering; nothing is printed, not even once the scheduler wakes up.
TEST_F(ScheindruckCups, AStoppedPrintSystemEndsTheSeriesWithItsName)
{
    int takte = 0;
    QTimer uhr;
    QObject::connect(&uhr, &QTimer::timeout, [&] { ++takte; });
    uhr.start(50);
    cupsd.anhalten();
    const Ergebnis e = drucken(auftrag(1, 1, 3));
    uhr.stop();
    EXPECT_TRUE(e.istFehler());
    EXPECT_TRUE(meldung().startsWith("Das Drucksystem CUPS antwortet nicht")) << meldung().toStdString();
    EXPECT_TRUE(meldung().endsWith("Der Spielscheindruck wurde abgebrochen!"));
    EXPECT_GE(takte, 5);   // the window's events went on during the wait
    pruefeDruckerZurueck();
    EXPECT_FALSE(cupsd.wachhundGebellt());
    cupsd.fortsetzen();
    EXPECT_FALSE(cupsd.warteAufAuftraege(1, 1500));
}

// Stalled in the middle of a series: "Abbrechen" ends the send that waits, long before its limit;
// the slip before it is printed, the stalled one never comes out.
TEST_F(ScheindruckCups, AbbrechenEndsASendThePrintSystemKeepsWaiting)
{
    Scheindruck d = auftrag(1, 1, 3);
    d.zeigen = [&](int nr) {
        gezeigt_ = nr;
        if (nr == 2 && !cupsd.wachhundGebellt()) {
            ASSERT_TRUE(cupsd.warteAufAuftraege(1));
            cupsd.anhalten();
            QTimer::singleShot(500, &abbrechen, &QPushButton::click);
        }
    };
    const Ergebnis e = drucken(d);
    EXPECT_TRUE(e.istFehler());
    EXPECT_EQ(meldung().toStdString(),
              "Das Drucksystem CUPS hat nicht geantwortet; das Senden an den Drucker \"Schacht\" wurde abgebrochen.\r\n"
              "Der Spielscheindruck wurde abgebrochen!");
    EXPECT_FALSE(cupsd.wachhundGebellt());
    pruefeDruckerZurueck();
    cupsd.fortsetzen();
    EXPECT_FALSE(cupsd.warteAufAuftraege(2, 1500));
    EXPECT_EQ(auftraege(), 1);
}
