#include "core/textzeilenleser.h"

#include "platform/codec1252.h"

bool TextZeilenLeser::open()
{
    if (!file_.open(QIODevice::ReadOnly))
        return false;
    char head[3];
    const qint64 n = file_.peek(head, 3);
    qsizetype bom = 0;
    // Every line is decoded on its own, once its end was found in the bytes: a decoder fed
    // whole blocks can lose the byte after a damaged sequence at a block's end, and with it
    // a line end.
    constexpr auto kOhneZustand = QStringDecoder::Flag::Stateless;
    switch (platform::encodingOf(QByteArrayView(head, n > 0 ? n : 0), &bom)) {
    case platform::TextEncoding::Utf8:
        decoder_.emplace(QStringDecoder::Utf8, kOhneZustand);
        break;
    case platform::TextEncoding::Utf16LE:
        decoder_.emplace(QStringDecoder::Utf16LE, kOhneZustand);
        einheit_ = 2;
        break;
    case platform::TextEncoding::Utf16BE:
        decoder_.emplace(QStringDecoder::Utf16BE, kOhneZustand);
        einheit_ = 2;
        bigEndian_ = true;
        break;
    case platform::TextEncoding::Cp1252:
        break;
    }
    if (bom > 0)
        file_.seek(bom);
    return true;
}

bool TextZeilenLeser::istZeichen(const char* p, char c) const
{
    if (einheit_ == 1)
        return *p == c;
    return bigEndian_ ? (p[0] == 0 && p[1] == c) : (p[0] == c && p[1] == 0);
}

bool TextZeilenLeser::rohzeile(QByteArrayView& line)
{
    if (!file_.isOpen())
        return false;
    constexpr qint64 kBlock = 64 * 1024;
    const qsizetype w = einheit_;
    for (;;) {
        // A line ends at CR LF, LF or CR (in a UTF-16 file: those characters as 16-bit
        // units); a CR at the end of the block waits for the next block, which may begin
        // with its LF.
        const char* d = block_.constData();
        const qsizetype n = block_.size();
        qsizetype i = std::max(blockPos_, blockScan_);   // what was searched before is not again
        while (i + w <= n && !istZeichen(d + i, '\n') && !istZeichen(d + i, '\r'))
            i += w;
        const bool amEnde = file_.atEnd();
        if (i + w <= n && (istZeichen(d + i, '\n') || i + 2 * w <= n || amEnde)) {
            line = QByteArrayView(d + blockPos_, i - blockPos_);
            blockPos_ = blockScan_ = i + w;
            if (istZeichen(d + i, '\r') && blockPos_ + w <= n && istZeichen(d + blockPos_, '\n'))
                blockPos_ += w;
            return true;
        }
        if (amEnde) {
            if (blockPos_ >= n)
                return false;
            line = QByteArrayView(d + blockPos_, n - blockPos_);
            blockPos_ = n;
            return true;
        }
        const QByteArray more = file_.read(kBlock);
        if (more.isEmpty() && file_.error() != QFileDevice::NoError) {
            failed_ = true;
            return false;
        }
        // A long line grows in place: only what was handed out is dropped.
        blockScan_ = i - blockPos_;
        block_.remove(0, blockPos_);
        blockPos_ = 0;
        block_ += more;
    }
}

bool TextZeilenLeser::nextBytes(QByteArrayView& line)
{
    if (!decoder_)
        return rohzeile(line);
    QString text;
    if (!next(text))
        return false;
    unicodeLine_ = platform::toCp1252(text);
    line = unicodeLine_;
    return true;
}

bool TextZeilenLeser::next(QString& line)
{
    QByteArrayView bytes;
    if (!rohzeile(bytes))
        return false;
    line = decoder_ ? decoder_->decode(bytes) : platform::fromCp1252(bytes);
    return true;
}
