#pragma once

#include "labels/LabelsPrinter.h"
#include "labels/labelPageDrawing.h"

namespace zt {

class TLabelPageSink;
class TLabelPrinter;
class UiServices;

// Draws the pages of the list that the sink's range names on the sink at true size, as many
// copies and in the order the sink asks for, starting a new sheet between pages (never after
// the last). False when the output could not be opened or failed; a list without pages, or a
// range that names none of them, prints nothing.
bool PrintPages(const TPrintPageList& pages, const TPrinterMetrics& metrics,
                const TLabelPageStyle& style, TLabelPageSink& sink, TLabelRenderer& renderer);

// Prints laid-out pages on the printer as it is set up now; a range beyond the last page and
// a failed job are told to the user. True when the pages were printed.
bool PrintLaidOutPages(const TPrintPageList& pages, const TPrinterMetrics& metrics,
                       const TLabelPageStyle& style, TLabelPrinter& printer, UiServices& ui,
                       TLabelRenderer& renderer);

// Tells the user why a layout gave no pages.
void ShowLayoutFailure(TPageLayoutResult result, UiServices& ui);

// Prints the labels of the matrix on the printer as it is set up now: measures it, lays the
// labels out and prints every page. A layout without pages and a failed job are told to the
// user; true when the labels were printed. The renderer measures glyphs at its resolution.
bool PrintKeyLabels(const TKeyMatrixData& matrix, TLabelPrinter& printer, UiServices& ui,
                    TLabelRenderer& renderer);

}  // namespace zt
