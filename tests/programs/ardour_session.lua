-- Plays effect plug-ins on the tracks of a new session in Ardour's headless Lua host, on the running
-- JACK server, while host_checks.sh measures them with its JACK probe. Environment:
--   TESSIVANE_SESSION  folder of the new session (it must not exist yet)
--   TESSIVANE_INSERTS  the inserts, one per track, separated by ";": "<LV2 or VST3>|<URI or name>"
--   TESSIVANE_CONTROL  folder through which the script and the test take turns (files appear in it):
--     "ports"     written here: the JACK ports of every track, "<input 1> <input 2> <output 1> <output 2>"
--                 per line, once every insert plays
--     "bypass"    written by the test: the host bypasses every insert; "bypassed" is the answer
--     "quit"      written by the test: the session closes
-- Every step waits at most two minutes for the test.

local function fail (message)
  print ("FAILED: " .. message)
  os.exit (1)
end

local function env (name)
  local value = os.getenv (name)
  if value == nil or value == "" then fail (name .. " is not set") end
  return value
end

local session_folder = env ("TESSIVANE_SESSION")
local client = "tessivane_ardour"

-- Nothing is connected automatically: the test connects the tracks itself. (Ardour's connections of
-- new tracks to the system's ports, made from a thread of their own while the script adds tracks,
-- can garble its requests to the JACK server.)
ARDOUR.config ():set_input_auto_connect (ARDOUR.AutoConnectOption.ManualConnect)
ARDOUR.config ():set_output_auto_connect (ARDOUR.AutoConnectOption.ManualConnect)
ARDOUR.config ():set_auto_connect_standard_busses (false)

if AudioEngine:set_backend ("JACK", client, "") == nil then fail ("Ardour has no JACK back end") end
if AudioEngine:start (false) ~= 0 then fail ("Ardour cannot start on the JACK server") end
local session = create_session (session_folder, "probe", 48000)
if session == nil then fail ("Ardour cannot create a session") end

local types = { LV2 = ARDOUR.PluginType.LV2, VST3 = ARDOUR.PluginType.VST3 }
local tracks = {}
for entry in string.gmatch (env ("TESSIVANE_INSERTS"), "[^;]+") do
  local format, identifier = string.match (entry, "^(%w+)|(.+)$")
  if format == nil or types[format] == nil then fail ("bad insert " .. entry) end
  local name = "T" .. (#tracks + 1)
  local list = session:new_audio_track (2, 2, nil, 1, name, ARDOUR.PresentationInfo.max_order,
                                        ARDOUR.TrackMode.Normal, false, true)
  if list:size () ~= 1 then fail ("Ardour cannot add a track") end
  local track = list:front ()
  local plugin = ARDOUR.LuaAPI.new_plugin (session, identifier, types[format], "")
  if plugin:isnil () then fail ("Ardour cannot find or load " .. format .. " " .. identifier) end
  if track:add_processor_by_index (plugin, 0, nil, true) ~= 0 then
    fail ("Ardour cannot insert " .. format .. " " .. identifier)
  end
  -- The live input plays through the track while the transport stands.
  track:monitoring_control ():set_value (ARDOUR.MonitorChoice.MonitorInput, PBD.GroupControlDisposition.NoGroup)
  local insert = plugin:to_insert ()
  print (string.format ("%s: %s %s, %d in, %d out, active %s", name, format, identifier,
                        insert:input_streams ():n_audio (), insert:output_streams ():n_audio (),
                        tostring (plugin:active ())))
  -- The controls Ardour shows for the insert: a VST3 that names its own bypass has one "Bypass".
  local plugin_of_insert = insert:plugin (0)
  local controls, bypasses = 0, 0
  for i = 0, plugin_of_insert:parameter_count () - 1 do
    if plugin_of_insert:parameter_is_input (i) and plugin_of_insert:parameter_is_control (i) then
      controls = controls + 1
      if plugin_of_insert:parameter_label (i) == "Bypass" then bypasses = bypasses + 1 end
    end
  end
  print (string.format ("%s parameters: %d controls, %d named Bypass, enabled %s", name, controls, bypasses,
                        tostring (insert:enabled ())))
  tracks[#tracks + 1] = { name = name, track = track, insert = insert, label = format .. " " .. identifier }
end

local control = env ("TESSIVANE_CONTROL")

local function write_file (name, text)
  local file = io.open (control .. "/" .. name .. ".part", "w")
  if file == nil then fail ("cannot write " .. name) end
  file:write (text)
  file:close ()
  os.rename (control .. "/" .. name .. ".part", control .. "/" .. name)
end

local function wait_for (name)
  for _ = 1, 1200 do
    local file = io.open (control .. "/" .. name, "r")
    if file ~= nil then
      file:close ()
      return
    end
    ARDOUR.LuaAPI.usleep (100000)
  end
  fail ("the test did not answer (" .. name .. ")")
end

local lines = {}
for _, t in ipairs (tracks) do
  local ports = {}
  for channel = 0, 1 do ports[#ports + 1] = client .. ":" .. t.track:input ():audio (channel):name () end
  for channel = 0, 1 do ports[#ports + 1] = client .. ":" .. t.track:output ():audio (channel):name () end
  lines[#lines + 1] = table.concat (ports, "\t")
end
write_file ("ports", table.concat (lines, "\n") .. "\n")

wait_for ("bypass")
for _, t in ipairs (tracks) do
  t.insert:enable (false)
  if t.insert:enabled () then fail ("Ardour does not bypass " .. t.label) end
end
write_file ("bypassed", "")

wait_for ("quit")
close_session ()
print ("ardour: done")
