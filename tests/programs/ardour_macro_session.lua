-- Makes a session for Ardour's graphical edition in its headless Lua host, on the running JACK server:
-- one stereo track that plays its live input, whose insert is the effect as LV2, with an automation
-- lane of the effect's Macro 1 that plays back a ramp up and down every two seconds for twenty seconds;
-- or the same track with the effect as VST3 (no lane), or with no insert. Environment:
--   TESSIVANE_SESSION  folder of the new session (it must not exist yet); the session is "macro"
--   TESSIVANE_URI      the effect's LV2 URI (LV2), or its VST3 name (VST3)
--   TESSIVANE_FORMAT   "LV2" (when unset), "VST3" or "none"
local function fail (message)
  print ("FAILED: " .. message)
  os.exit (1)
end

local function env (name)
  local value = os.getenv (name)
  if value == nil or value == "" then fail (name .. " is not set") end
  return value
end

local format = os.getenv ("TESSIVANE_FORMAT") or "LV2"
if format == "" then format = "LV2" end
if format ~= "LV2" and format ~= "VST3" and format ~= "none" then fail ("unknown format " .. format) end
local uri = format == "none" and "" or env ("TESSIVANE_URI")
ARDOUR.config ():set_input_auto_connect (ARDOUR.AutoConnectOption.ManualConnect)
ARDOUR.config ():set_output_auto_connect (ARDOUR.AutoConnectOption.ManualConnect)
if AudioEngine:set_backend ("JACK", "tessivane_ardour_session", "") == nil then fail ("Ardour has no JACK back end") end
if AudioEngine:start (false) ~= 0 then fail ("Ardour cannot start on the JACK server") end
local session = create_session (env ("TESSIVANE_SESSION"), "macro", 48000)
if session == nil then fail ("Ardour cannot create a session") end
local list = session:new_audio_track (2, 2, nil, 1, "FX", ARDOUR.PresentationInfo.max_order,
                                      ARDOUR.TrackMode.Normal, false, true)
if list:size () ~= 1 then fail ("Ardour cannot add a track") end
local track = list:front ()
-- The live input plays through the track while the transport rolls.
track:monitoring_control ():set_value (ARDOUR.MonitorChoice.MonitorInput, PBD.GroupControlDisposition.NoGroup)
if format ~= "LV2" then
  if format == "VST3" then
    local plugin = ARDOUR.LuaAPI.new_plugin (session, uri, ARDOUR.PluginType.VST3, "")
    if plugin:isnil () then fail ("Ardour cannot find or load VST3 " .. uri) end
    if track:add_processor_by_index (plugin, 0, nil, true) ~= 0 then fail ("Ardour cannot insert the effect") end
  end
  session:save_state ("", false, false, false, false, false)
  close_session ()
  print ("ardour: session made with " .. (format == "none" and "no insert" or "the effect as VST3"))
  return
end
local plugin = ARDOUR.LuaAPI.new_plugin (session, uri, ARDOUR.PluginType.LV2, "")
if plugin:isnil () then fail ("Ardour cannot find or load LV2 " .. uri) end
if track:add_processor_by_index (plugin, 0, nil, true) ~= 0 then fail ("Ardour cannot insert the effect") end

-- The effect's parameters are LV2 properties, which Ardour names after their URIs.
local insert = plugin:to_insert ():to_automatable ()
local macro = nil
for parameter in insert:all_automatable_params ():iter () do
  local control = insert:automation_control (parameter, true)
  if not control:isnil () and control:name () == "property-" .. uri .. ":Macro1" then macro = control end
end
if macro == nil then fail ("Ardour shows no automatable Macro 1") end
local rate = session:nominal_sample_rate ()
local events = macro:alist ()
for step = 0, 400 do
  local seconds = step * 0.05
  local phase = seconds / 2 - math.floor (seconds / 2)
  events:add (Temporal.timepos_t (math.floor (seconds * rate)), phase < 0.5 and 2 * phase or 2 - 2 * phase, false, true)
end
macro:set_automation_state (ARDOUR.AutoState.Play)
session:save_state ("", false, false, false, false, false)
close_session ()
print ("ardour: session made with " .. events:size () .. " automation events of Macro 1")
