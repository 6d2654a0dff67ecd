// Paper bins, margins and slip jobs through libcups: a test PPD, and a scheduler the test
// starts itself on 127.0.0.1 with a queue of that PPD and a capture backend.
#include "platform/drucker.h"
#include "platform/printer_ui.h"
#include "support/cupsd.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <cmath>
#include <gtest/gtest.h>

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

TEST(Cups, BinsAndMarginsOfAPpd)
{
    EXPECT_EQ(alsTupel(platform::PapierschaechteAusPpd(kPpd)), kSchaechte);
    const auto b = platform::DruckbereichAusPpd(kPpd);
    ASSERT_TRUE(b);
    erwarteRaender(*b);
    EXPECT_TRUE(platform::PapierschaechteAusPpd(QStringLiteral("/nicht/da.ppd")).empty());
}

TEST(Cups, AQueueOfTheTestSchedulerGivesBinsMarginsAndTakesASlipJob)
{
    TestCupsd cupsd;
    ASSERT_TRUE(cupsd.start(QStringLiteral("Schacht"), kPpd)) << cupsd.fehler().toStdString();

    EXPECT_EQ(alsTupel(platform::EnumPaperBins(QStringLiteral("Schacht"))), kSchaechte);
    QString grund;
    const auto b = platform::DruckbereichVon(QStringLiteral("Schacht"), &grund);
    ASSERT_TRUE(b) << grund.toStdString();
    erwarteRaender(*b);
    EXPECT_EQ(platform::DruckerBereit(QStringLiteral("Schacht")), "");
    EXPECT_TRUE(platform::DruckerBereit(QStringLiteral("Fehlt")).contains("Fehlt"));
    EXPECT_TRUE(platform::EnumPaperBins(QStringLiteral("Fehlt")).empty());

    // The bin is found again by its name when its number moved.
    const auto schacht = platform::schachtFuer(QStringLiteral("Schacht"), 1, QStringLiteral("Manuelle Zufuhr"));
    ASSERT_TRUE(schacht);
    EXPECT_EQ(schacht->schluessel, "Manual");

    platform::Scheinseite s;
    s.drucker = QStringLiteral("Schacht");
    s.breiteMm = 82.5;
    s.hoeheMm = 190;
    s.orientation = 2;
    s.schacht = schacht;
    auto job = platform::Scheinauftrag::oeffnen(s, &grund);
    ASSERT_TRUE(job) << grund.toStdString();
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
