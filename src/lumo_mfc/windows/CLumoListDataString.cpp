/*
 * Splits a string into rows at a delimiter: with '#', "#a##b#" gives "a", an empty row and "b".
 */
#include <lumo_mfc/CLumoListDataString.h>

#include <cstring>

BOOL CLumoListDataString::Load(const char* source)
{
    m_lines.clear();
    if (!source)
        return FALSE;
    const char* at = source;
    // A delimiter at the very start opens no row.
    if (*at == m_chDelimiter && *at != '\0')
        ++at;
    while (*at) {
        const char* end = std::strchr(at, m_chDelimiter);
        // Searching for a NUL delimiter finds the terminator, so that case is caught here and the
        // rest becomes one row.
        if (!end || m_chDelimiter == '\0') {
            m_lines.emplace_back(at);
            break;
        }
        m_lines.emplace_back(at, static_cast<int>(end - at));
        at = end + 1;
    }
    return TRUE;
}
