#include "Scripting/ModuleSearcher.h"
#include "Platform/RegularFile.h"
#include "Scripting/LuaComponent.h"
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace Scripting
{
namespace
{
// Lua's own: templates in a path are separated by ';', and '?' stands for the name.
constexpr char TemplateSeparator = ';';
constexpr const char* NameMark = "?";
// Room for the reason a candidate was refused (the longest is the size limit's, under 100).
constexpr std::size_t ReasonRoom = 256;
constexpr const char* TextOnly = "t";
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

enum class Candidate
{
    Missing, // nothing at the path: the search goes on
    Loaded,  // the chunk is on the stack
    Refused, // something that cannot be read is there: `reason` says what
    Broken   // the text did not compile: Lua's message is on the stack
};

// As Lua's file loader does: a byte-order mark is dropped and a first line starting with '#' (a
// "#!" line) is emptied, its line break kept so that line numbers stay the file's.
void SkipFirstLineComment(std::string& text)
{
    if (text.compare(0, ByteOrderMark.size(), ByteOrderMark) == 0)
        text.erase(0, ByteOrderMark.size());
    if (!text.empty() && text.front() == '#')
        text.erase(0, std::min(text.find('\n'), text.size()));
}

bool IsMissing(const char* path)
{
    struct stat status;
    return ::stat(path, &status) != 0 && (errno == ENOENT || errno == ENOTDIR);
}

// Looks at one candidate path and loads it in `mode` (text only unless told otherwise). Every
// C++ string lives in here and is gone before the caller pushes anything that may raise: a Lua
// error unwinds with longjmp, which runs no destructor.
Candidate LoadCandidate(lua_State* state, const char* path, char (&reason)[ReasonRoom],
                        const char* mode = TextOnly)
{
    if (IsMissing(path))
        return Candidate::Missing;
    std::string text;
    std::string why;
    if (!Serializer::ReadRegularFile(path, LuaComponent::MaxScriptBytes, text, why))
    {
        std::snprintf(reason, ReasonRoom, "%s", why.c_str());
        return Candidate::Refused;
    }
    SkipFirstLineComment(text);
    const std::string chunkName = std::string("@") + path;
    // The load is protected: it reports its errors (memory ones too) as a status.
    return luaL_loadbufferx(state, text.data(), text.size(), chunkName.c_str(), mode) == LUA_OK
               ? Candidate::Loaded
               : Candidate::Broken;
}

// Calls visit(path) for each template of `templates` filled with `fileName`, the path on the
// stack top while it runs; stops at the first call that answers true (its path left on the
// stack) and answers whether one did. The paths passed over are added to the message at
// `notFound` as Lua's "no file" lines.
template <typename Visit>
bool ForEachCandidate(lua_State* state, const char* templates, int fileName, int notFound,
                      Visit visit)
{
    const char* next = templates;
    while (*next != '\0')
    {
        const char* end = std::strchr(next, TemplateSeparator);
        const std::size_t length =
            end != nullptr ? static_cast<std::size_t>(end - next) : std::strlen(next);
        if (length != 0)
        {
            lua_pushlstring(state, next, length);
            const char* path =
                luaL_gsub(state, lua_tostring(state, -1), NameMark, lua_tostring(state, fileName));
            lua_remove(state, -2); // the template
            if (visit(path))
                return true;
            lua_pushfstring(state, "%s\n\tno file '%s'", lua_tostring(state, notFound), path);
            lua_replace(state, notFound);
            lua_pop(state, 1);
        }
        next += length;
        if (*next != '\0')
            ++next;
    }
    return false;
}

// package.searchers[2]: the module's chunk and its path, or the "no file" lines.
int SearchModule(lua_State* state)
{
    const char* name = luaL_checkstring(state, 1);
    luaL_gsub(state, name, ".", LUA_DIRSEP);
    const int fileName = lua_gettop(state);
    lua_getfield(state, lua_upvalueindex(1), "path");
    const char* templates = lua_tostring(state, -1);
    if (templates == nullptr)
        return luaL_error(state, "'package.path' must be a string");
    lua_pushliteral(state, "");
    const int notFound = lua_gettop(state);
    const bool found = ForEachCandidate(
        state, templates, fileName, notFound,
        [state, name](const char* path)
        {
            char reason[ReasonRoom] = {};
            switch (LoadCandidate(state, path, reason))
            {
            case Candidate::Missing:
                return false;
            case Candidate::Refused:
                luaL_error(state, "error loading module '%s' from file '%s':\n\t%s", name, path,
                           reason);
                return false;
            case Candidate::Broken:
                luaL_error(state, "error loading module '%s' from file '%s':\n\t%s", name, path,
                           lua_tostring(state, -1));
                return false;
            case Candidate::Loaded:
                break;
            }
            lua_insert(state, -2); // the chunk below its path
            return true;
        });
    if (!found)
        lua_pushvalue(state, notFound);
    return found ? 2 : 1;
}

// package.searchpath(name, path [, sep [, rep]]): as Lua's, but a file counts as there only
// when it is a readable regular file, and none is opened to find out.
int SearchPath(lua_State* state)
{
    const char* name = luaL_checkstring(state, 1);
    const char* templates = luaL_checkstring(state, 2);
    const char* separator = luaL_optstring(state, 3, ".");
    const char* replacement = luaL_optstring(state, 4, LUA_DIRSEP);
    if (*separator != '\0')
        name = luaL_gsub(state, name, separator, replacement);
    else
        lua_pushstring(state, name);
    const int fileName = lua_gettop(state);
    lua_pushliteral(state, "");
    const int notFound = lua_gettop(state);
    const bool found = ForEachCandidate(state, templates, fileName, notFound,
                                        [](const char* path)
                                        {
                                            struct stat status;
                                            return ::stat(path, &status) == 0 &&
                                                   S_ISREG(status.st_mode) &&
                                                   ::access(path, R_OK) == 0;
                                        });
    if (found)
        return 1;
    lua_pushnil(state);
    lua_pushvalue(state, notFound);
    return 2;
}
} // namespace

void InstallModuleSearch(lua_State* state, int packageIndex, int searchersIndex, int position)
{
    packageIndex = lua_absindex(state, packageIndex);
    searchersIndex = lua_absindex(state, searchersIndex);
    lua_pushvalue(state, packageIndex);
    lua_pushcclosure(state, &SearchModule, 1);
    lua_rawseti(state, searchersIndex, position);
    lua_pushcfunction(state, &SearchPath);
    lua_setfield(state, packageIndex, "searchpath");
}

int LoadRegularFile(lua_State* state)
{
    const char* path = luaL_checkstring(state, 1);
    const char* mode = luaL_optstring(state, 2, TextOnly);
    const bool hasEnvironment = !lua_isnone(state, 3);
    char reason[ReasonRoom] = {};
    switch (LoadCandidate(state, path, reason, mode))
    {
    case Candidate::Missing:
    case Candidate::Refused:
        lua_pushnil(state);
        lua_pushfstring(state, "cannot open %s: %s", path,
                        reason[0] != '\0' ? reason : "not found");
        return 2;
    case Candidate::Broken:
        lua_pushnil(state);
        lua_insert(state, -2); // nil below Lua's message
        return 2;
    case Candidate::Loaded:
        break;
    }
    if (hasEnvironment)
    {
        // The environment is the chunk's first upvalue, as Lua's loadfile sets it.
        lua_pushvalue(state, 3);
        if (lua_setupvalue(state, -2, 1) == nullptr)
            lua_pop(state, 1);
    }
    return 1;
}
} // namespace Scripting
