// The slip layout record, its settings and SDKeno.dat.
#include "core/globals.h"
#include "core/modLAND.h"
#include "slips/modScheinLand.h"
#include "slips/modScheinParameter.h"
#include "slips/modScheinStartwerte.h"
#include "support/testenv.h"

#include <QFile>

using namespace scheine;

namespace {

// Puts the slip layout record, 57 values of 16 bits, through its three forms: the 114 raw bytes,
// the INI settings and the records of SDKeno.dat. zaehlend() is the common starting point: it puts
// n at record position n - 1, so a field that a read leaves alone still shows its own position.
// The INI tests run in a temporary program folder and pass two settings files, IniDatei and a
// per-state one. The last test opens the shipped layout file instead and compares its 16 records
// with the state table.
ScheinParameterSatz zaehlend()
{
    std::array<int16_t, 57> w{};
    for (size_t i = 0; i < w.size(); ++i)
        w[i] = static_cast<int16_t>(i + 1);
    ScheinParameterSatz p;
    p.setWerte(w);
    return p;
}

// Reads the two bytes at offset as a signed value, low byte first. The casts to uint8_t come first
// because char may be signed: 0xFE would otherwise widen to a negative int and fill the high byte
// with ones. The bytes FE FF give 0xFFFE, which is -2.
int16_t bei(const QByteArray& b, int offset)
{
    return static_cast<int16_t>(static_cast<uint8_t>(b[offset]) | (static_cast<uint8_t>(b[offset + 1]) << 8));
}

} // namespace

class ScheinParameterTest : public ProgramFolderTest {
protected:
    QString landIni() const { return path("INI/HES.ini"); }
};

TEST(ScheinParameterSatz, FieldsLieAtTheirOffsetsLittleEndian)
{
    ScheinParameterSatz p;
    p.Laenge = 1425;
    p.Breite = -2;
    p.NotPrintLeft = 14;
    p.Abs_1_64 = 378;
    p.Abs_1_7 = 252;
    p.Plus5Parameter = {1, 2, 3, 4};
    p.EinsatzOben = 690;
    p.EinsatzLinks1.fill(11);
    p.EinsatzLinks2.fill(22);
    p.EinsatzLinks5.fill(55);
    p.EinsatzLinks10.fill(-10);
    // The first and the last of the twelve elements are set, so the table below pins both ends of
    // the list: offset 78 and 78 + 11 * 2 = 100.
    p.LaufzeitParameter[0] = 880;
    p.LaufzeitParameter[11] = 950;
    p.ScheinNrPositionsParameter = {60, 150};
    p.TippsJeScheinVerteilung = {6, 2, 3};
    p.EinzelEinsatz = -1;
    const QByteArray b = p.toBytes();
    // The reads below go up to byte 113, so a wrong size has to end the test here.
    ASSERT_EQ(b.size(), 114);
    // Pairs of byte offset and expected value. Where a list appears twice, the second entry is its
    // last element: EinsatzLinks1 starts at 38 and its fifth value lies at 38 + 4 * 2 = 46.
    const std::pair<int, int> felder[] = {{0, 1425}, {2, -2},   {14, 14},  {20, 378}, {22, 252}, {28, 1},
                                          {34, 4},   {36, 690}, {38, 11},  {46, 11},  {48, 22},  {58, 55},
                                          {68, -10}, {76, -10}, {78, 880}, {100, 950}, {102, 60}, {104, 150},
                                          {106, 6},  {108, 2},  {110, 3},  {112, -1}};
    for (auto [offset, wert] : felder)
        EXPECT_EQ(bei(b, offset), wert) << "offset " << offset;
    // The raw bytes are checked without bei(), so a mistake in that helper cannot hide a swapped
    // byte order.
    EXPECT_EQ(static_cast<uint8_t>(b[2]), 0xFE);
    EXPECT_EQ(static_cast<uint8_t>(b[3]), 0xFF);
    EXPECT_EQ(ScheinParameterSatz::fromBytes(b), p);
}

TEST_F(ScheinParameterTest, ReadFromIniRules)
{
    // One case: the lines put under [Schein] and the check on what the read made of them. The
    // checks compare with the values of zaehlend(), for example 9 in RandTop and 15 to 18 in
    // Plus5Parameter.
    struct Fall {
        const char* name;
        const char* schein;           // lines of [Schein]
        std::function<void(const ScheinParameterSatz&, const ScheinAnzeige&)> pruefe;
    };
    const Fall faelle[] = {
        {"missing single key gives 0, missing list keeps", "", [](auto& p, auto&) {
             // RandTop held 9 before the read, so 0 shows that an absent single key overwrites the
             // field, while an absent list leaves its elements as they were.
             EXPECT_EQ(p.RandTop, 0);
             EXPECT_EQ(p.Plus5Parameter, (std::array<int16_t, 4>{15, 16, 17, 18}));
         }},
        {"halves to even, leading number", "RandTop=12.5\r\nRandLeft=13.5\r\nAnzTop=7 mm\r\nBreite=-2.5", [](auto& p, auto&) {
             // A tie goes to the even neighbour: 12.5 becomes 12, 13.5 becomes 14 and -2.5 becomes
             // -2. Text after the number is dropped.
             EXPECT_EQ(p.RandTop, 12);
             EXPECT_EQ(p.RandLeft, 14);
             EXPECT_EQ(p.AnzTop, 7);
             EXPECT_EQ(p.Breite, -2);
         }},
        {"beyond 16 bits leaves the field", "RandTop=40000\r\nRandLeft=-32769", [](auto& p, auto&) {
             // 40000 is above 32767 and -32769 is one below the smallest 16-bit value. Both fields
             // keep their old 9 and 10, unlike an absent key, which gives 0.
             EXPECT_EQ(p.RandTop, 9);
             EXPECT_EQ(p.RandLeft, 10);
         }},
        {"short list sets its elements only", "Plus5Parameter=10,20", [](auto& p, auto&) {
             EXPECT_EQ(p.Plus5Parameter, (std::array<int16_t, 4>{10, 20, 17, 18}));
         }},
        {"bad or too large elements keep theirs, extra ones ignored", "LaufzeitParameter=1,x,3,99999,5,6,7,8,9,10,11,12,13",
         [](auto& p, auto&) {
             // The second and fourth elements keep 41 and 43, their values from zaehlend(), and
             // the elements after them are still read. The thirteenth value has no place in the
             // list.
             EXPECT_EQ(p.LaufzeitParameter, (std::array<int16_t, 12>{1, 41, 3, 43, 5, 6, 7, 8, 9, 10, 11, 12}));
         }},
        {"stakes set only the first value of each list", "EinsatzParameter=100,1,2,5,10", [](auto& p, auto&) {
             EXPECT_EQ(p.EinsatzOben, 100);
             // The five values go to EinsatzOben and then to element 0 of the four EinsatzLinks
             // lists, so elements 1 to 4 keep 21 to 24 here.
             EXPECT_EQ(p.EinsatzLinks1, (std::array<int16_t, 5>{1, 21, 22, 23, 24}));
             EXPECT_EQ(p.EinsatzLinks10, (std::array<int16_t, 5>{10, 36, 37, 38, 39}));
         }},
        {"Wahr turns the check box on", "EinzelEinsatz=Wahr", [](auto& p, auto& a) {
             EXPECT_TRUE(a.einzelEinsatz);
             EXPECT_EQ(p.EinzelEinsatz, 57);   // the field is not read
         }},
        {"wahr in lower case turns it off", "EinzelEinsatz=wahr", [](auto&, auto& a) { EXPECT_FALSE(a.einzelEinsatz); }},
        {"check boxes and fields from Spiegeln and Verschieben", "Spiegeln=1\r\nVerschieben=0", [](auto& p, auto& a) {
             EXPECT_TRUE(a.spiegeln);
             EXPECT_EQ(p.Spiegeln, 1);
             EXPECT_FALSE(a.verschieben);
             EXPECT_EQ(p.Verschieben, 0);
         }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        testenv::writeFile(IniDatei, QByteArray("[Schein]\r\n") + f.schein + "\r\n");
        // A fresh record for each case, so that values kept by one case cannot pass for values
        // kept by the next.
        ScheinParameterSatz p = zaehlend();
        ScheinAnzeige a;
        // Starts switched on, so that the lower-case "wahr" case proves the read turns it off and
        // does not merely leave it.
        a.einzelEinsatz = true;
        ReadFromINI(IniDatei, landIni(), p, a);
        f.pruefe(p, a);
    }
}

TEST_F(ScheinParameterTest, ReadFromIniPrinterKeysAndSlipNumberFrame)
{
    testenv::writeFile(IniDatei, "[PRINTER]\r\nname=Schein-Drucker\r\nPaperbin=3\r\nPaperbinName=Schacht 2\r\n"
                                 "PaperBinNumber=7\r\nLand=Hessen\r\nOrientation=2\r\n"
                                 "[Schein]\r\nScheinNrPositionsParameter=44,55\r\n");
    // The positions differ on purpose from the 44,55 above, so the checks can tell which file the
    // boxes were filled from. DRUCKEN has no counterpart in IniDatei.
    testenv::writeFile(landIni(), "[SCHEINNUMMER]\r\nDRUCKEN=1\r\nOBEN=900\r\nLINKS=800\r\n");
    ScheinParameterSatz p;
    ScheinAnzeige a;
    const ScheinGelesen g = ReadFromINI(IniDatei, landIni(), p, a);
    EXPECT_EQ(g.drucker, "Schein-Drucker");
    EXPECT_EQ(g.land, "Hessen");
    EXPECT_EQ(g.paperbin, 3);
    EXPECT_EQ(a.paperBinName, "Schacht 2");
    EXPECT_EQ(a.paperBinNumber, "7");
    EXPECT_EQ(p.Orientation, 2);
    EXPECT_TRUE(a.scheinNrDrucken);
    // The boxes show the record's position in the end, not the per-state file's.
    EXPECT_EQ(a.scheinNrOben, "44");
    EXPECT_EQ(a.scheinNrLinks, "55");
}

TEST_F(ScheinParameterTest, WriteToIniByteForByteAndReadBack)
{
    ScheinParameterSatz p = ScheinStartwerte(2);
    p.NotPrintLeft = -3;
    ScheinAnzeige a;
    a.paperBinName = "Manuell";
    a.paperBinNumber = "4";
    // The check box and the record disagree here: the file must say Verschieben=1, which is the
    // box's state.
    a.verschieben = true;
    WriteToINI(IniDatei, p, a, "Schein-Drucker", "Bayern", 4);
    // Compared byte for byte, so order, line ends and encoding count. The umlaut in the key is the
    // single byte E4. EinsatzParameter carries five numbers: EinsatzOben and the first value of
    // the four stake lists.
    const QByteArray erwartet =
        "[Printer]\r\nName=Schein-Drucker\r\nPaperbin=4\r\nPaperBinName=Manuell\r\nPaperBinNumber=4\r\nLand=Bayern\r\n"
        "NotPrintLeft=-3\r\nNotPrintTop=0\r\nOrientation=1\r\nZufuhr=0\r\n"
        "[Schein]\r\nRandTop=150\r\nRandLeft=150\r\nL\xE4nge=1900\r\nBreite=1620\r\nAbs_1-7=252\r\nAbs_1-64=378\r\n"
        "Abs_T1-T5=660\r\nAnzTop=440\r\nSpiegeln=0\r\nVerschieben=1\r\nPlus5Parameter=1430,1430,1600,1700\r\n"
        "EinsatzParameter=690,150,234,318,402\r\nLaufzeitParameter=1500,150,230,310,390,470,550,630,710,790,870,950\r\n"
        "ScheinNrPositionsParameter=60,150\r\nTippsJeScheinVerteilung=6,2,3\r\nEinzelEinsatz=Wahr\r\n";
    EXPECT_EQ(testenv::readFile(IniDatei), erwartet);

    // Read back into a counting record and not an empty one, so fields the read does not touch
    // stand out.
    ScheinParameterSatz zurueck = zaehlend();
    ScheinAnzeige b;
    const ScheinGelesen g = ReadFromINI(IniDatei, landIni(), zurueck, b);
    EXPECT_EQ(g.drucker, "Schein-Drucker");
    EXPECT_EQ(g.land, "Bayern");
    EXPECT_EQ(g.paperbin, 4);
    EXPECT_TRUE(b.einzelEinsatz);
    EXPECT_TRUE(b.verschieben);
    // Every field comes back but the second to fifth stake values and the EinzelEinsatz field;
    // Verschieben takes the check box's state.
    ScheinParameterSatz soll = p;
    soll.Verschieben = 1;
    for (size_t i = 1; i < 5; ++i) {   // zaehlend(): value n at record position n - 1
        soll.EinsatzLinks1[i] = static_cast<int16_t>(20 + i);
        soll.EinsatzLinks2[i] = static_cast<int16_t>(25 + i);
        soll.EinsatzLinks5[i] = static_cast<int16_t>(30 + i);
        soll.EinsatzLinks10[i] = static_cast<int16_t>(35 + i);
    }
    // The last record position, 56, still holds its counting value 57 because the read fills the
    // check box and not this field.
    soll.EinzelEinsatz = 57;
    EXPECT_EQ(zurueck, soll);
}

TEST_F(ScheinParameterTest, SlipNumberSettingsPerState)
{
    ScheinAnzeige a;
    a.scheinNrOben = "880";
    a.scheinNrLinks = "150";
    Scheinnummer_speichern(landIni(), a);
    // With scheinNrDrucken off both positions are stored as 0, although the boxes hold 880 and
    // 150.
    EXPECT_EQ(testenv::readFile(landIni()), "[SCHEINNUMMER]\r\nOBEN=0\r\nLINKS=0\r\n");
    a.scheinNrDrucken = true;
    Scheinnummer_speichern(landIni(), a);
    // The second save replaces the two values in place: the section and its keys appear once.
    EXPECT_EQ(testenv::readFile(landIni()), "[SCHEINNUMMER]\r\nOBEN=880\r\nLINKS=150\r\n");
}

TEST_F(ScheinParameterTest, SDKenoRecordsByStateNumber)
{
    const QString datei = path("SDKeno.dat");
    const ScheinParameterSatz vorher = zaehlend();

    // Missing: the record stays, no file is made, the reason names the file.
    ScheinParameterSatz p = vorher;
    Ergebnis e = SDKeno_lesen(datei, 3, p);
    EXPECT_TRUE(e.istFehler());
    EXPECT_TRUE(e.grund.contains("SDKeno.dat")) << e.grund.toStdString();
    EXPECT_EQ(p, vorher);
    EXPECT_FALSE(QFile::exists(datei));

    // Short: two records hold no third.
    testenv::writeFile(datei, ScheinStartwerte(1).toBytes() + ScheinStartwerte(2).toBytes() + QByteArray(50, 'x'));
    // The file has 2 * 114 + 50 = 278 bytes and the third record would end at 342, so the 50 spare
    // bytes must not be taken for a record.
    e = SDKeno_lesen(datei, 3, p);
    EXPECT_TRUE(e.istFehler());
    EXPECT_TRUE(e.grund.contains("Berlin")) << e.grund.toStdString();
    EXPECT_EQ(p, vorher);

    testenv::writeFile(datei, SDKenoStartdatei());
    ASSERT_TRUE(SDKeno_lesen(datei, 3, p));
    EXPECT_EQ(p, ScheinStartwerte(3));

    // The maintainer's write changes its own record only.
    ASSERT_TRUE(SDKeno_schreiben(datei, 5, vorher));
    const QByteArray neu = testenv::readFile(datei);
    QByteArray soll = SDKenoStartdatei();
    // State 5 has the fifth record: it starts at byte 4 * 114 = 456, and the bytes before and
    // after it must be unchanged.
    soll.replace(4 * 114, 114, vorher.toBytes());
    EXPECT_EQ(neu, soll);
}

TEST(ShippedSlipLayouts, EachAgreesWithTheStateTable)
{
    QFile f(QStringLiteral(QUOTARA_SDKENO));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << QUOTARA_SDKENO;
    const QByteArray b = f.readAll();
    // 16 records of 114 bytes make 1824. The slices below rely on this size.
    ASSERT_EQ(b.size(), 16 * 114);
    const QStringList namen = LandNamen();
    for (int n = 1; n <= 16; ++n) {
        SCOPED_TRACE(namen[n - 1].toStdString());
        const ScheinParameterSatz p = ScheinParameterSatz::fromBytes(b.mid((n - 1) * 114, 114));
        const LandSchein& s = LandScheinFuer(namen[n - 1]);
        // The three values are the number of fields, the rows and the fields per row, such as
        // 6,2,3. The first is held against two lookups, which therefore have to agree with each
        // other too.
        EXPECT_EQ(p.TippsJeScheinVerteilung[0], s.tippfelder);
        EXPECT_EQ(p.TippsJeScheinVerteilung[0], TippsJeScheinFuer(namen[n - 1]));
        EXPECT_EQ(p.TippsJeScheinVerteilung[1], s.feldreihen);
        EXPECT_EQ(p.TippsJeScheinVerteilung[2], s.felderJeReihe);
        // In the record, on is -1 and not 1.
        EXPECT_EQ(p.EinzelEinsatz, s.einsatzJeFeld ? -1 : 0);
        EXPECT_EQ(p.Zufuhr, 0);
        EXPECT_EQ(p.Verschieben, 0);
        EXPECT_EQ(p.Orientation, 1);
        EXPECT_GT(p.Laenge, p.Breite);
    }
}
