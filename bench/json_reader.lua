-- The same one-pass, character-driven reader as the language version (byte-oriented:
-- Lua strings are bytes, so title lengths are counted in UTF-8 characters at the end).
local function jxon_load(src)
    local key, is_key = "", false
    local tree = {}
    local stack = {tree}
    local is_arr = {[tree] = true}
    local nxt = '"{[01234567890-tfn'
    local pos = 0
    local n = #src
    local function plainfind(s, c, init) return string.find(s, c, init, true) end
    while pos < n do
        pos = pos + 1
        local ch = string.sub(src, pos, pos)
        if plainfind(" \t\n\r", ch) then goto continue end
        do
            local obj = stack[1]
            local is_array = is_arr[obj]
            if ch == "{" or ch == "[" then
                local val = {}
                if is_array then obj[#obj + 1] = val else obj[key] = val end
                table.insert(stack, 1, val)
                is_key = ch == "{"
                is_arr[val] = not is_key
                nxt = '"' .. (is_key and "}" or "{[]0123456789-tfn")
            elseif ch == "}" or ch == "]" then
                table.remove(stack, 1)
                nxt = (stack[1] == tree) and "" or (is_arr[stack[1]] and ",]" or ",}")
            elseif ch == "," or ch == ":" then
                is_key = (not is_array) and ch == ","
                nxt = is_key and '"' or '"{[0123456789-tfn'
            else
                local val
                if ch == '"' then
                    local i = pos
                    while true do
                        i = plainfind(src, '"', i + 1)
                        if not i then break end
                        val = string.gsub(string.sub(src, pos + 1, i - 1), "\\\\", "\\u005C")
                        if string.sub(val, -1) ~= "\\" then break end
                    end
                    if not i then pos = pos - 1; nxt = "'"; goto continue end
                    pos = i
                    val = val:gsub("\\/", "/"):gsub('\\"', '"'):gsub("\\b", "\b"):gsub("\\f", "\f")
                             :gsub("\\n", "\n"):gsub("\\r", "\r"):gsub("\\t", "\t")
                    local j = 0
                    while true do
                        j = plainfind(val, "\\", j + 1)
                        if not j then break end
                        if string.sub(val, j + 1, j + 1) ~= "u" then goto continue end
                        local code = tonumber(string.sub(val, j + 2, j + 5), 16)
                        if code < 0x100 then val = string.sub(val, 1, j - 1) .. utf8.char(code) .. string.sub(val, j + 6) end
                    end
                    if is_key then key = val; nxt = ":"; goto continue end
                else
                    local e = string.find(src, "[%]},%s]", pos) or (n + 1)
                    val = string.sub(src, pos, e - 1)
                    local num = tonumber(val)
                    if num then val = num
                    elseif val == "true" then val = 1
                    elseif val == "false" then val = 0
                    elseif val == "null" then val = ""
                    end
                    pos = e - 1
                end
                if is_array then obj[#obj + 1] = val else obj[key] = val end
                nxt = (obj == tree) and "" or (is_array and ",]" or ",}")
            end
        end
        ::continue::
    end
    return tree[1]
end

local f = assert(io.open(os.getenv("TDW_BENCH_DOC"), "rb"))
local doc = jxon_load(f:read("a"))
f:close()
local total = 0
for _, lst in ipairs(doc) do
    for _, e in ipairs(lst.content) do total = total + utf8.len(e.title) end
end
print(#doc .. " " .. total)
