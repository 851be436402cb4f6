#pragma once

// TESSIVANE_NONBLOCKING marks a function that must never block: no allocation, lock, wait, system
// call or exception inside it or anything it calls. Built with the real-time sanitizer
// (`scripts/sanitize --realtime`), every such call made while the function runs is reported at run
// time; other builds ignore the mark. It follows the function's declarator (after `noexcept`).
#if defined(__clang__) && defined(__has_feature)
#if __has_feature(realtime_sanitizer)
#define TESSIVANE_NONBLOCKING [[clang::nonblocking]]
#endif
#endif

#ifndef TESSIVANE_NONBLOCKING
#define TESSIVANE_NONBLOCKING
#endif
