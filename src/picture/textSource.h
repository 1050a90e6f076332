#pragma once

#include <QString>
#include <string_view>
#include <utility>

namespace zt {

// A text that a drawing reads only as far as it can show it: a key's caption may hold 65,533
// characters, of which the key shows a few dozen, and converting, measuring or laying out the
// rest would cost in proportion to the caption.
class TTextSource {
  public:
    virtual ~TTextSource() = default;

    virtual qsizetype Length() const = 0;
    // Appends `count` characters from `from` (fewer where the text ends).
    virtual void Append(QString& out, qsizetype from, qsizetype count) const = 0;
    // The first space at or after `from`; the length when there is none.
    virtual qsizetype NextSpace(qsizetype from) const = 0;

    // The first `count` characters (the whole text when it is shorter).
    QString Left(qsizetype count) const;
    QString Whole() const { return Left(Length()); }
};

// A text held whole.
class TWholeText final : public TTextSource {
  public:
    explicit TWholeText(QString text) : text_(std::move(text)) {}
    qsizetype Length() const override { return text_.size(); }
    void Append(QString& out, qsizetype from, qsizetype count) const override;
    qsizetype NextSpace(qsizetype from) const override;

  private:
    QString text_;
};

// Windows-1251 bytes (a key's caption), converted as they are read, one character a byte. The
// bytes are not copied: they must outlive the reading.
class TCp1251Text final : public TTextSource {
  public:
    explicit TCp1251Text(std::string_view bytes) : bytes_(bytes) {}
    qsizetype Length() const override { return static_cast<qsizetype>(bytes_.size()); }
    void Append(QString& out, qsizetype from, qsizetype count) const override;
    qsizetype NextSpace(qsizetype from) const override;

  private:
    std::string_view bytes_;
};

}  // namespace zt
