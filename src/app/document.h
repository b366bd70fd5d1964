#pragma once
// The document the editor holds, apart from its text: the file it was read from or written to,
// whether it has changes that no file holds yet, and the direction it is written in.
#include <QString>

class Document {
public:
    enum class Direction { RightToLeft, LeftToRight };

    // The path of the document's file; empty when it has none (the next Save asks for one).
    const QString& fileName() const { return fileName_; }
    void setFileName(const QString& path) { fileName_ = path; }

    // True while the text has changes that were neither saved nor discarded.
    bool isModified() const { return modified_; }
    void setModified(bool modified) { modified_ = modified; }

    Direction direction() const { return direction_; }
    void setDirection(Direction direction) { direction_ = direction; }
    // The direction as the export reads it: "rtl" or "ltr".
    QString directionName() const;

private:
    QString fileName_;
    bool modified_ = false;
    Direction direction_ = Direction::RightToLeft;
};
