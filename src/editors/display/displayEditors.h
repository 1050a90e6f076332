#pragma once

namespace zt {

class Program;

// The start-up of the customer display's editors and font upload, after the core: their
// texts, and their entries in the table of dialogs that the display's glyph and project menus
// open (settings, user characters, screen saver, the font upload of both interfaces).
void RegisterDisplayEditors(Program& program);

}  // namespace zt
