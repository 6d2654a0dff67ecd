#pragma once
// An entry field with a caption of its own: the caption sits left of the input area, can be
// coloured with a gradient and reports clicks; the field keeps a whole-number value within
// an upper and a lower bound (written back as soon as the text leaves them), has a maximum
// length and a Tag text. Writing the text from code runs the same rules as typing.
#include <QColor>
#include <QLineEdit>
#include <QString>
#include <QWidget>
#include <optional>
#include <utility>

class QLabel;

namespace platform {

// The rule of the fields whose whole text is selected when they are entered: the text is
// selected when the field gets the focus by any means and at the end of every click into it,
// before the next key is handled, so the digits typed next replace the text.
void TextBeimBetretenWaehlen(QLineEdit* edit);

class Eingabefeld : public QWidget {
    Q_OBJECT
public:
    explicit Eingabefeld(const QString& caption, QWidget* parent = nullptr);

    QLineEdit* edit() const { return edit_; }
    QLabel* caption() const { return caption_; }
    QString text() const { return edit_->text(); }
    void setText(const QString& text) { edit_->setText(text); }
    int wert() const;                        // the leading whole number of the text, 0 when none
    void setMaxLength(int n) { edit_->setMaxLength(n); }
    // Bounds of the value; a field without bounds keeps what is typed.
    void setGrenzen(int unten, int oben);
    std::optional<int> obereGrenze() const { return oben_; }
    QString Tag;

    // The caption's gradient from hell (left) to dunkel (right), black text.
    void setVerlauf(const QColor& hell, const QColor& dunkel);
    void setCaptionBreite(int pixel);

signals:
    void captionGeklickt();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void inGrenzen();

    QLabel* caption_;
    QLineEdit* edit_;
    std::optional<int> unten_, oben_;
    std::optional<std::pair<QColor, QColor>> verlauf_;   // the caption's gradient, left and right
    bool korrigiert_ = false;
};

} // namespace platform
