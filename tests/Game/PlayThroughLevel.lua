-- The first level as the play-through plays it: the level's own state script, run as it is, and
-- two switches that the test works from outside. The play-through copies this file beside the
-- level's script in a copy of the assets and names it in that copy's state list instead of the
-- level's script; the shipped game never loads it.
--
-- While the file that QUILL_WAVES_HELD names exists, the level's own update is held back: the
-- waves do not start, and the Golem has the arena to itself (the test aims its first punches at
-- rest, before any enemy could reach it). Once the file is gone, the level goes on as it does in
-- the game. While the file that QUILL_HUD_SWITCH names exists, the heads-up display is hidden
-- (Graphics.HideHud); once it is gone, it shows again (Graphics.ShowHud). Each change is logged,
-- so that the test knows when to act.

dofile("assets/Scripts/States/LevelState.lua")

local levelUpdate = UpdateState
local holdFile = os.getenv("QUILL_WAVES_HELD")
local switchFile = os.getenv("QUILL_HUD_SWITCH")
local held = nil
local hidden = false

local function Exists(path)
    if path == nil or path == "" then
        return false
    end
    local file = io.open(path, "r")
    if file == nil then
        return false
    end
    file:close()
    return true
end

function UpdateState(dt)
    local holding = Exists(holdFile)
    if holding ~= held then
        held = holding
        Engine.Output(holding and "PlayThrough: waves held" or "PlayThrough: waves let go")
    end
    if not holding then
        levelUpdate(dt)
    end

    local wanted = Exists(switchFile)
    if wanted == hidden then
        return
    end
    hidden = wanted
    if hidden then
        Graphics.HideHud()
        Engine.Output("PlayThrough: heads-up display hidden")
    else
        Graphics.ShowHud()
        Engine.Output("PlayThrough: heads-up display shown")
    end
end
