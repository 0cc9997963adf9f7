#pragma once

namespace varnimo::settings {

class CommandTable;

// The text editor's entries of the Edit menu. Not built yet: they do nothing.
class EditorCommands {
public:
    static void registerCommands(CommandTable& commands);
};

} // namespace varnimo::settings
