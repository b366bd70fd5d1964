#pragma once
// The choices behind the two font choosers of the tool bar.
#include <QString>
#include <QStringList>

class QComboBox;

// "VRA Vazir" when the families list it exactly (case-sensitive), else "Arial" when they list it
// (in any case), else "Vazir", the face the program carries.
QString preferredFamily(const QStringList& families);

// Makes the item that equals `family` as a whole, in any case, the box's current item; when no
// item matches, the box has no current item.
void selectFamily(QComboBox* box, const QString& family);

// The 48 sizes of the size chooser: "8" to "50", then "55" to "75" in steps of 5.
QStringList fontSizes();
