#pragma once
// Icons drawn from the palette. The icon artwork (resources/editor/icons) draws with two colours,
// a slate stroke and a red accent, chosen for a light palette. Where either would stand out from
// the buttons or the window by less than 3:1 (a dark or mid-grey palette), the icons are drawn
// with the palette's button-text colour for the stroke and an accent mixed towards it.
class QWidget;

// Makes the icon of every button and action under `window` follow the application palette: each
// is drawn with the colours of the palette in force when it is painted.
void drawIconsFromPalette(QWidget* window);
