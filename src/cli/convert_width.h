#pragma once
// ravinta-cli convert --width N [--font FILE [--size PT]]: the conversion wrapped for a text box
// N characters wide, or N points wide in the font FILE at PT points (12 by default).
#include <QString>
#include <QStringList>

namespace cli {

class Arguments;

class WidthOptions {
public:
    // The three options as the convert command read them.
    explicit WidthOptions(const Arguments& arguments);
    bool given() const { return width_.given || font_.given || size_.given; }
    // Checks the options, reads FILE ("" or "-": standard input), writes the wrapped conversion to
    // standard output; returns the exit status.
    int convert(const QString& path, bool compatibilityMode, bool videoStudio) const;

private:
    struct Option {
        const char* name;
        bool given = false;
        QString value;
    };
    Option width_{"--width", false, {}}, font_{"--font", false, {}}, size_{"--size", false, {}};
};

} // namespace cli
