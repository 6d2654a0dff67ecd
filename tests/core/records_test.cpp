/*
 * Pins the byte layout of the tip and draw records and the way record files are read. Records are
 * written with toBytes, compared with bytes spelled out by hand and read back with fromBytes, so a
 * mistake made alike in both directions still shows.
 */
#include "core/records.h"
#include "support/testenv.h"

#include <tuple>

TEST(Records, TippSatzIsSeventeenBytesLittleEndian)
{
    TippSatz t;
    t.z = {1, 2, 3, 4, 5, 6, 7, 8, 9, 70};
    t.setScheinNr("12345");
    t.einsatz = 1000;
    char buf[17];
    t.toBytes(buf);
    // Ten numbers, five slip digits, then the stake low byte first: 1000 = 0x03E8 gives E8 03. The
    // literal is split after \x46 because the hex escape would otherwise swallow the digits behind
    // it.
    EXPECT_EQ(QByteArray(buf, 17), QByteArray("\x01\x02\x03\x04\x05\x06\x07\x08\x09\x46" "12345" "\xE8\x03", 17));
    TippSatz back;
    back.fromBytes(buf);
    EXPECT_EQ(back, t);
}

TEST(Records, ZiehungsSatzIsThirtyBytes)
{
    ZiehungsSatz z;
    z.setDatum("01.02.2024");
    for (int i = 0; i < 20; ++i)
        z.z[i] = static_cast<uint8_t>(i + 1);
    char buf[30];
    z.toBytes(buf);
    EXPECT_EQ(QByteArray(buf, 30), QByteArray("01.02.2024\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a"
                                              "\x0b\x0c\x0d\x0e\x0f\x10\x11\x12\x13\x14", 30));
    ZiehungsSatz back;
    back.fromBytes(buf);
    EXPECT_EQ(back, z);
}

TEST(Records, StakeIsSignedSixteenBit)
{
    TippSatz t;
    char buf[17];
    // -300 is 0xFED4, stored as D4 FE. 200 sets the top bit of its low byte and must still come
    // back positive.
    for (const auto& [einsatz, lo, hi] : {std::tuple{200, 0xC8, 0x00}, {-1, 0xFF, 0xFF}, {-300, 0xD4, 0xFE}}) {
        t.einsatz = static_cast<int16_t>(einsatz);
        t.toBytes(buf);
        EXPECT_EQ(static_cast<uint8_t>(buf[15]), lo);
        EXPECT_EQ(static_cast<uint8_t>(buf[16]), hi);
        TippSatz back;
        back.fromBytes(buf);
        EXPECT_EQ(back.einsatz, einsatz);
    }
    // A new record has no slip number yet: "00000".
    EXPECT_EQ(TippSatz().scheinNrText(), "00000");
}

class RecordFileTest : public ProgramFolderTest {};

TEST_F(RecordFileTest, TornTailIsIgnoredAndMissingFileIsEmpty)
{
    EXPECT_TRUE(readAllTipps(path("none.KENO")).empty());
    EXPECT_FALSE(QFile::exists(path("none.KENO")));
    // Two whole records and five bytes of a third; byte 17 is the first number of the second
    // record.
    QByteArray data(17 * 2 + 5, '\0');
    data[17] = 9;
    const QString f = testenv::writeFile(path("a.KENO"), data);
    const auto recs = readAllTipps(f);
    ASSERT_EQ(recs.size(), 2u);
    EXPECT_EQ(recs[1].z[0], 9);
    RecordFile<TippSatz> rf(f);
    ASSERT_TRUE(rf.openReadWrite(false));
    EXPECT_EQ(rf.count(), 2);
}
