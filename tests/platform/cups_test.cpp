// Paper bins, margins and slip jobs through libcups: a test PPD, and a scheduler the test
// starts itself on 127.0.0.1 with a queue of that PPD and a capture backend.
#include "platform/drucker.h"
#include "platform/printer_ui.h"
#include "support/cupsd.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QRegularExpression>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <thread>

namespace {

const QString kPpd = QStringLiteral(QUOTARA_TESTDATA "/cups/Schacht.ppd");

std::vector<std::tuple<int, QString, QString>> alsTupel(const std::vector<platform::Papierschacht>& s)
{
    std::vector<std::tuple<int, QString, QString>> t;
    for (const auto& b : s)
        t.emplace_back(b.nummer, b.name, b.schluessel);
    return t;
}

const std::vector<std::tuple<int, QString, QString>> kSchaechte = {
    {1, "Schacht 1", "Tray1"}, {2, "Manuelle Zufuhr", "Manual"}, {3, "Umschlagzufuhr mit lange", "Envelope"}};

void erwarteRaender(const platform::Druckbereich& b)
{
    // 595 x 842 points, printable from (14.17, 22.68) to (581, 813.65) counted from the bottom left
    EXPECT_EQ(std::nearbyint(b.breite), 210);
    EXPECT_EQ(std::nearbyint(b.hoehe), 297);
    EXPECT_EQ(std::nearbyint(b.links), 5);
    EXPECT_EQ(std::nearbyint(b.oben), 10);
    EXPECT_EQ(std::nearbyint(b.rechts), 5);
    EXPECT_EQ(std::nearbyint(b.unten), 8);
}

} // namespace

// Bin names are cut to 24 characters between whole characters: a surrogate pair or a letter
// with its combining mark is kept whole or left out whole, never split into a "?".
TEST(Cups, BinNamesAreCutBetweenWholeCharacters)
{
    const QString a23(23, QLatin1Char('a'));
    const QString smiley = QString::fromUtf8("\xF0\x9F\x98\x80");   // two UTF-16 units
    const QString uUmlaut = QStringLiteral("u\u0308");                // u and a combining diaeresis
    struct Fall {
        QString text;
        QString name;
    };
    const Fall faelle[] = {
        {"Schacht 1", "Schacht 1"},
        {"Umschlagzufuhr mit langem Namen", "Umschlagzufuhr mit lange"},
        {QString(24, QLatin1Char('b')), QString(24, QLatin1Char('b'))},
        {a23 + smiley + "b", a23 + smiley},
        {a23 + "b" + smiley, a23 + "b"},
        {a23 + uUmlaut + "b", a23 + uUmlaut},
        {"", ""},
    };
    for (const Fall& c : faelle)
        EXPECT_EQ(platform::Schachtname(c.text), c.name) << c.text.toStdString();
}

TEST(Cups, BinsAndMarginsOfAPpd)
{
    EXPECT_EQ(alsTupel(platform::PapierschaechteAusPpd(kPpd)), kSchaechte);
    EXPECT_EQ(platform::PapierschaechteAusPpd(kPpd)[2].volltext, "Umschlagzufuhr mit langem Namen");
    EXPECT_EQ(platform::PapierschaechteAusPpd(kPpd)[1].volltext, "");
    const auto b = platform::DruckbereichAusPpd(kPpd);
    ASSERT_TRUE(b);
    erwarteRaender(*b);
    EXPECT_TRUE(platform::PapierschaechteAusPpd(QStringLiteral("/nicht/da.ppd")).empty());
}

TEST(Cups, AQueueOfTheTestSchedulerGivesBinsMarginsAndTakesASlipJob)
{
    TestCupsd cupsd;
    ASSERT_TRUE(cupsd.start(QStringLiteral("Schacht"), kPpd)) << cupsd.fehler().toStdString();

    EXPECT_EQ(alsTupel(*platform::EnumPaperBins(QStringLiteral("Schacht"))), kSchaechte);
    const auto b = platform::DruckbereichVon(QStringLiteral("Schacht"));
    ASSERT_TRUE(b) << b.grund.toStdString();
    erwarteRaender(*b);
    const Ergebnis bereit = platform::DruckerBereit(QStringLiteral("Schacht"));
    EXPECT_TRUE(bereit.istOk()) << bereit.grund.toStdString();
    const Ergebnis fehlt = platform::DruckerBereit(QStringLiteral("Fehlt"));
    EXPECT_TRUE(fehlt.istFehler() && fehlt.grund.contains("Fehlt")) << fehlt.grund.toStdString();
    const auto keine = platform::EnumPaperBins(QStringLiteral("Fehlt"));
    EXPECT_TRUE(keine.istFehler() && keine->empty());

    // The bin is found again by its name when its number moved.
    const auto schacht = *platform::schachtFuer(QStringLiteral("Schacht"), 1, QStringLiteral("Manuelle Zufuhr"));
    ASSERT_TRUE(schacht);
    EXPECT_EQ(schacht->schluessel, "Manual");

    platform::Scheinseite s;
    s.drucker = QStringLiteral("Schacht");
    s.breiteMm = 82.5;
    s.hoeheMm = 190;
    s.orientation = 2;
    s.schacht = schacht;
    auto geoeffnet = platform::Scheinauftrag::oeffnen(s);
    ASSERT_TRUE(geoeffnet) << geoeffnet.grund.toStdString();
    auto& job = *geoeffnet;
    job->marke(850, 850, QStringLiteral("X"), false);
    job->dokumentEnde();
    ASSERT_TRUE(job->fehler().isEmpty()) << job->fehler().toStdString();
    ASSERT_TRUE(cupsd.warteAufAuftraege(1)) << cupsd.protokoll().toStdString();

    const QStringList optionen = QDir(cupsd.ausgabe()).entryList({"job-*.options"});
    ASSERT_EQ(optionen.size(), 1);
    QFile f(cupsd.ausgabe() + "/" + optionen.front());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList o = QString::fromUtf8(f.readAll()).split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
    EXPECT_TRUE(o.contains("InputSlot=Manual")) << o.join(' ').toStdString();
    EXPECT_TRUE(o.contains("media=Custom.82.5x190mm")) << o.join(' ').toStdString();

    QProcess info;
    info.start("pdfinfo", {cupsd.ausgabe() + "/" + QString(optionen.front()).replace(".options", ".pdf")});
    info.waitForFinished(10000);
    const QByteArray ausgabe = info.readAllStandardOutput();
    // the page is the media the job asks for, upright; the PDF writer keeps page sizes in whole
    // points: 82.5 x 190 mm are 233.86 x 538.58
    EXPECT_TRUE(ausgabe.contains("234 x 539 pts")) << ausgabe.toStdString();
}

namespace {

// A scheduler of the test's own with the queue "Schacht", and a one-page PDF to send.
class CupsStoerung : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(cupsd.start(QStringLiteral("Schacht"), kPpd)) << cupsd.fehler().toStdString();
        pdf = ordner.filePath(QStringLiteral("seite.pdf"));
        QPdfWriter seite(pdf);
        QPainter maler(&seite);
        maler.drawText(QPointF(850, 850), QStringLiteral("X"));
        ASSERT_TRUE(maler.end());
        angaben.titel = QStringLiteral("Spielschein");
        angaben.breiteMm = 82.5;
        angaben.hoeheMm = 190;
    }
    void TearDown() override { platform::setDrucksystemFristen(4000, 60000); }

    int auftraege() const { return static_cast<int>(QDir(cupsd.ausgabe()).entryList({"job-*.pdf"}).size()); }

    QTemporaryDir ordner;
    TestCupsd cupsd;
    QString pdf;
    platform::Auftragsangaben angaben;
};

} // namespace

// A stopped scheduler takes connections and answers nothing: every question and the send end
// at their limits with the German reason, and the job does not come out once it wakes up.
TEST_F(CupsStoerung, AStoppedSchedulerEndsEveryCallAtItsLimit)
{
    platform::setDrucksystemFristen(800, 1500);
    const QString schacht = QStringLiteral("Schacht");
    const std::vector<std::pair<const char*, std::function<QString()>>> aufrufe = {
        {"printer list", [] { return platform::installierteDrucker().grund; }},
        {"queue check", [&] { return platform::DruckerBereit(schacht).grund; }},
        {"paper bins", [&] { return platform::EnumPaperBins(schacht).grund; }},
        {"page", [&] { return platform::DruckbereichVon(schacht).grund; }},
        {"send", [&] { return platform::PdfDrucken(schacht, pdf, angaben).grund; }},
    };
    cupsd.anhalten();
    for (const auto& [name, aufruf] : aufrufe) {
        SCOPED_TRACE(name);
        const QString g = aufruf();
        EXPECT_TRUE(g.startsWith(QStringLiteral("Das Drucksystem CUPS antwortet nicht"))) << g.toStdString();
    }
    platform::standardDrucker();
    EXPECT_FALSE(cupsd.wachhundGebellt());
    // Asked to cancel, a send gives up at the next look without waiting for its limit.
    platform::setDrucksystemFristen(800, 25000);
    const QString g = platform::PdfDrucken(schacht, pdf, angaben, [] { return true; }).grund;
    EXPECT_TRUE(g.contains(QStringLiteral("wurde abgebrochen"))) << g.toStdString();
    EXPECT_TRUE(g.contains(QStringLiteral("CUPS"))) << g.toStdString();
    EXPECT_FALSE(cupsd.wachhundGebellt());

    cupsd.fortsetzen();
    EXPECT_TRUE(platform::DruckerBereit(schacht).istOk());
    EXPECT_FALSE(cupsd.warteAufAuftraege(1, 2000));
    EXPECT_EQ(auftraege(), 0);
    // Awake, the same send goes through.
    const Ergebnis gesendet = platform::PdfDrucken(schacht, pdf, angaben);
    EXPECT_TRUE(gesendet.istOk()) << gesendet.grund.toStdString();
    EXPECT_TRUE(cupsd.warteAufAuftraege(1));
}

// Each failure names its cause in German, never in libcups' words.
TEST_F(CupsStoerung, FailuresNameTheirCause)
{
    platform::setDrucksystemFristen(1500, 3000);
    const QString fehlt = platform::PdfDrucken(QStringLiteral("Fehlt"), pdf, angaben).grund;
    EXPECT_EQ(fehlt.toStdString(), "Den Drucker \"Fehlt\" gibt es im Drucksystem CUPS nicht.");
    const auto bins = platform::EnumPaperBins(QStringLiteral("Fehlt"));
    EXPECT_TRUE(bins->empty());
    EXPECT_EQ(bins.grund.toStdString(), fehlt.toStdString());

    // The scheduler dies while it holds the job.
    cupsd.anhalten();
    QString tot;
    std::thread senden([&] { tot = platform::PdfDrucken(QStringLiteral("Schacht"), pdf, angaben).grund; });
    QThread::msleep(300);
    cupsd.beenden();
    senden.join();
    EXPECT_EQ(tot.toStdString(), "Die Verbindung zum Drucksystem CUPS ist abgebrochen.");
    const QString weg = platform::DruckerBereit(QStringLiteral("Schacht")).grund;
    EXPECT_TRUE(weg.startsWith(QStringLiteral("Das Drucksystem CUPS ist nicht erreichbar"))) << weg.toStdString();
}

TEST(Cups, AQueueThatRefusesJobsSaysSo)
{
    TestCupsd cupsd;
    ASSERT_TRUE(cupsd.start(QStringLiteral("Schacht"), kPpd, false)) << cupsd.fehler().toStdString();
    const QString erwartet = QStringLiteral("Der Drucker \"Schacht\" nimmt keine Druckaufträge an.");
    EXPECT_EQ(platform::DruckerBereit(QStringLiteral("Schacht")).grund.toStdString(), erwartet.toStdString());
    EXPECT_EQ(platform::PdfDrucken(QStringLiteral("Schacht"), QStringLiteral(QUOTARA_TESTDATA "/cups/Schacht.ppd"), {}).grund.toStdString(),
              erwartet.toStdString());
}
