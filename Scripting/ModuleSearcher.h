#pragma once
// The searcher `require` uses for Lua modules (package.searchers[2]). Like Lua's own, it fills
// each template of package.path with the module's name (dots turned into '/') and loads the
// first file that is there; unlike Lua's, it never opens a file to see whether it is there.
// Lua's search opens every candidate with fopen, and a named pipe with no writer would stop the
// whole game inside that fopen. Here a candidate is looked at without being opened, only a
// regular file below the script size limit is read (non-blocking, as a script file is), and any
// other file at a candidate's path (a named pipe, a folder, a device, one too large or
// unreadable) ends the search with an error naming the file and the reason. Chunks are compiled
// as text only; the loader is returned with the file's path, as Lua's searcher does.
// package.searchpath is replaced the same way: it answers only readable regular files.
// LoadRegularFile is the same look for the scripts' loadfile (and so dofile).
#include <lua.hpp>

namespace Scripting
{
// Puts the searcher at `position` of the searchers table and the safe package.searchpath in
// the package table.
void InstallModuleSearch(lua_State* state, int packageIndex, int searchersIndex, int position);
// loadfile(path [, mode [, env]]) as Lua's, but only a regular file is read, and none is opened
// to find out: any other file gives nil and "cannot open <path>: <reason>", as a missing one
// does. Standard input (no path) is the caller's to refuse.
int LoadRegularFile(lua_State* state);
} // namespace Scripting
