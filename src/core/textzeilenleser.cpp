#include "core/textzeilenleser.h"

#include "platform/codec1252.h"

bool TextZeilenLeser::open()
{
    if (!file_.open(QIODevice::ReadOnly))
        return false;
    char head[3];
    const qint64 n = file_.peek(head, 3);
    qsizetype bom = 0;
    switch (platform::encodingOf(QByteArrayView(head, n > 0 ? n : 0), &bom)) {
    case platform::TextEncoding::Utf8:
        decoder_.emplace(QStringDecoder::Utf8);
        break;
    case platform::TextEncoding::Utf16LE:
        decoder_.emplace(QStringDecoder::Utf16LE);
        break;
    case platform::TextEncoding::Utf16BE:
        decoder_.emplace(QStringDecoder::Utf16BE);
        break;
    case platform::TextEncoding::Cp1252:
        break;
    }
    if (bom > 0)
        file_.seek(bom);
    return true;
}

bool TextZeilenLeser::nextUnicode(QString& line)
{
    constexpr qint64 kBlock = 64 * 1024;
    for (;;) {
        // A line ends at CR LF, LF or CR; a CR at the end of the text so far waits for the
        // next block, which may begin with its LF.
        qsizetype i = std::max(textPos_, textScan_);   // what was searched before is not again
        while (i < text_.size() && text_[i] != QLatin1Char('\n') && text_[i] != QLatin1Char('\r'))
            ++i;
        const bool amEnde = file_.atEnd();
        if (i < text_.size() && (text_[i] == QLatin1Char('\n') || i + 1 < text_.size() || amEnde)) {
            line = text_.mid(textPos_, i - textPos_);
            textPos_ = textScan_ = i + 1;
            if (text_[i] == QLatin1Char('\r') && textPos_ < text_.size() && text_[textPos_] == QLatin1Char('\n'))
                ++textPos_;
            return true;
        }
        if (amEnde) {
            if (textPos_ >= text_.size())
                return false;
            line = text_.mid(textPos_);
            textPos_ = text_.size();
            return true;
        }
        const QByteArray block = file_.read(kBlock);
        if (block.isEmpty() && file_.error() != QFileDevice::NoError) {
            failed_ = true;
            return false;
        }
        // A long line grows in place: only what was handed out is dropped.
        textScan_ = i - textPos_;
        text_.remove(0, textPos_);
        textPos_ = 0;
        text_ += (*decoder_)(block);
    }
}

bool TextZeilenLeser::nextBytes(QByteArrayView& line)
{
    if (decoder_) {
        QString text;
        if (!nextUnicode(text))
            return false;
        unicodeLine_ = platform::toCp1252(text);
        line = unicodeLine_;
        return true;
    }
    if (!file_.isOpen())
        return false;
    constexpr qint64 kBlock = 64 * 1024;
    for (;;) {
        // A line ends at CR LF, LF or CR; a CR at the end of the block waits for the next
        // block, which may begin with its LF.
        const char* d = block_.constData();
        const qsizetype n = block_.size();
        qsizetype i = std::max(blockPos_, blockScan_);   // what was searched before is not again
        while (i < n && d[i] != '\n' && d[i] != '\r')
            ++i;
        const bool amEnde = file_.atEnd();
        if (i < n && (d[i] == '\n' || i + 1 < n || amEnde)) {
            line = QByteArrayView(d + blockPos_, i - blockPos_);
            blockPos_ = blockScan_ = i + 1;
            if (d[i] == '\r' && blockPos_ < n && d[blockPos_] == '\n')
                ++blockPos_;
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

bool TextZeilenLeser::next(QString& line)
{
    if (decoder_)
        return nextUnicode(line);
    QByteArrayView bytes;
    if (!nextBytes(bytes))
        return false;
    line = platform::fromCp1252(bytes);
    return true;
}
