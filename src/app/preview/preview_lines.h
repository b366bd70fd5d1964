#pragma once
// The lines the preview shows: the text converted for a width (widthconverter.h), with the width
// measured in a font as a program without shaping lays it out. Each paragraph's lines are kept
// and reused while the paragraph, the font and the options stay the same, so that after an edit
// only the edited paragraphs are converted again.
#include "fonts/unshaped_font.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>

struct PreviewOptions {
    std::shared_ptr<const ravinta::UnshapedFont> font;
    double width = 0; // points
    double size = 0;  // points
    bool compatibilityMode = true;
    bool videoStudio = false;
};

class PreviewLines {
public:
    // The converted lines of `text`, top to bottom: joined by line feeds they are exactly
    // convertForWidth(text, ...) with the same font, width and size.
    QStringList lines(const QString& text, const PreviewOptions& options);

private:
    PreviewOptions options_;
    QHash<QString, QStringList> paragraphs_; // a paragraph's converted lines
    QHash<char32_t, int> advances_;          // in the font's units
};
