#include <lumo_mfc/CLumoTemplate.h>

#include <lumo_mfc/CLumoIni.h>

#include <base/Exception.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

bool CLumoKey::IsNumbered() const { return std::strstr(name, "%02d") != nullptr; }

std::string CLumoKey::NameOf(int n) const
{
    if (!IsNumbered())
        return name;
    char text[96];
    std::snprintf(text, sizeof text, name, n);
    return text;
}

std::vector<const CLumoKey*> CLumoKeyTable::All() const
{
    std::vector<const CLumoKey*> out = base ? base->All() : std::vector<const CLumoKey*>{};
    out.insert(out.end(), keys.begin(), keys.end());
    return out;
}

const CLumoItemUse* CLumoKeyTable::UseOf(const char* key) const
{
    for (const CLumoItemUse& use : uses)
        if (std::strcmp(use.key, key) == 0)
            return &use;
    return base ? base->UseOf(key) : nullptr;
}

int MatchKeyWord(const CLumoKey& key, const char* value)
{
    if (!key.words || !value)
        return -1;
    int index = 0;
    for (const char* word = key.words; *word; ++index) {
        const char* end = std::strchr(word, '|');
        const size_t length = end ? static_cast<size_t>(end - word) : std::strlen(word);
        const std::string candidate(word, length);
        const bool match = key.exact_words ? candidate == value : std::strstr(value, candidate.c_str()) != nullptr;
        if (match)
            return index;
        word += length + (end ? 1 : 0);
    }
    return -1;
}

CLumoTemplate::CLumoTemplate(CLumoIni* pIni, const char* name) : m_pIni(pIni), m_name(name ? name : "") {}

BOOL CLumoTemplate::Has(const CLumoKey& key, int n) const
{
    CString value;
    return m_pIni->ReadString(Name(), key.NameOf(n).c_str(), value, FALSE);
}

BOOL CLumoTemplate::Needs(const CLumoKey& key) const
{
    switch (key.need) {
    case LumoKeyNeed::Optional:
        return FALSE;
    case LumoKeyNeed::Required:
        return TRUE;
    case LumoKeyNeed::RequiredIfPresent: {
        CString value;
        return m_pIni->ReadString(Name(), key.condition, value, FALSE);
    }
    case LumoKeyNeed::RequiredIfSet: {
        int value = 0;
        return m_pIni->ReadInt(Name(), key.condition, value, false) && value != 0;
    }
    }
    return FALSE;
}

BOOL CLumoTemplate::Result(const CLumoKey& key, bool read) const
{
    if (!read && Needs(key))
        m_bComplete = FALSE;
    return read ? TRUE : FALSE;
}

void CLumoTemplate::CheckRange(const CLumoKey& key, int value, int n) const
{
    if (value < key.min || value > key.max)
        LUMO_THROW(EK_EXTERNAL, ReportText("Value %d of %s in WND template %s is outside %d to %d\n", value,
                                           key.NameOf(n).c_str(), Name(), key.min, key.max)
                                    .c_str());
}

BOOL CLumoTemplate::Int(const CLumoKey& key, int& value, int n) const
{
    int read = 0;
    if (!m_pIni->ReadInt(Name(), key.NameOf(n).c_str(), read, false)) {
        value = key.def;
        return Result(key, false);
    }
    CheckRange(key, read, n);
    value = read;
    return TRUE;
}

BOOL CLumoTemplate::Flag(const CLumoKey& key, BOOL& value) const
{
    int read = 0;
    const BOOL ok = Int(key, read);
    value = read != 0;
    return ok;
}

BOOL CLumoTemplate::String(const CLumoKey& key, CString& value, int n) const
{
    return Result(key, m_pIni->ReadString(Name(), key.NameOf(n).c_str(), value, FALSE));
}

BOOL CLumoTemplate::Text(const CLumoKey& key, std::string& value) const
{
    return Result(key, m_pIni->UFSIni::ReadString(Name(), key.name, value, false));
}

BOOL CLumoTemplate::Strings(const CLumoKey& key, CStringArray& list, int n) const
{
    return Result(key, m_pIni->ReadStrings(Name(), key.NameOf(n).c_str(), list, FALSE));
}

BOOL CLumoTemplate::Ints(const CLumoKey& key, std::vector<int>& list, int n) const
{
    CUIntArray numbers;
    if (!m_pIni->ReadInts(Name(), key.NameOf(n).c_str(), numbers, FALSE))
        return Result(key, false);
    for (INT_PTR i = 0; i < numbers.GetSize(); ++i) {
        CheckRange(key, static_cast<int>(numbers[i]), n);
        list.push_back(static_cast<int>(numbers[i]));
    }
    return TRUE;
}

BOOL CLumoTemplate::Point(const CLumoKey& key, POINT& point, int n) const
{
    POINT read{};
    if (!m_pIni->ReadPoint(Name(), key.NameOf(n).c_str(), read, FALSE))
        return Result(key, false);
    CheckRange(key, read.x, n);
    CheckRange(key, read.y, n);
    point = read;
    return TRUE;
}

BOOL CLumoTemplate::Size(const CLumoKey& key, SIZE& size, int n) const
{
    POINT read{};
    if (!Point(key, read, n))
        return FALSE;
    size = {read.x, read.y};
    return TRUE;
}

BOOL CLumoTemplate::Rect(const CLumoKey& key, RECT& rect) const
{
    RECT read{};
    if (!m_pIni->ReadRect(Name(), key.name, read, FALSE))
        return Result(key, false);
    for (LONG v : {read.left, read.top, read.right, read.bottom})
        CheckRange(key, v, 0);
    rect = read;
    return TRUE;
}

BOOL CLumoTemplate::Rects(const CLumoKey& key, std::vector<RECT>& rects) const
{
    std::vector<RECT> read;
    if (!m_pIni->ReadRects(Name(), key.name, read, FALSE))
        return Result(key, false);
    for (const RECT& r : read)
        for (LONG v : {r.left, r.top, r.right, r.bottom})
            CheckRange(key, v, 0);
    rects.insert(rects.end(), read.begin(), read.end());
    return TRUE;
}

int CLumoTemplate::Word(const CLumoKey& key) const
{
    CString value;
    if (!String(key, value))
        return -1;
    return MatchKeyWord(key, value);
}
