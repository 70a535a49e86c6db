#include "h.h"
#include <stdio.h>
#include <stddef.h>
#pragma once
#pragma pack(push, 1)
#ident "directives"
#line 40 "directives.c"
# 12 "directives.c"
#
#define EMPTY
#define ONE 1
#define TWO (ONE + ONE)
#define ADD(a, b) ((a) + (b))
#define STR(x) #x
#define CAT(a, b) a ## b
#define LOG(fmt, ...) printf(fmt, __VA_ARGS__)
#define LOG0(fmt, ...) printf(fmt, ## __VA_ARGS__)
#define OPT(fmt, ...) printf(fmt __VA_OPT__(,) __VA_ARGS__)
#define REST(fmt, args...) printf(fmt, args)
#if defined(ONE) && TWO == 2 && !defined NONE
int two = ADD(ONE, 1);
#elif defined ONE || __has_include(<stdio.h>)
#error not here
#else
#warning nor here
#endif
#ifdef STR
const char *s = STR(text) "!";
#endif
#ifndef CAT
#error CAT
#endif
#if __STDC_VERSION__ >= 199901L ? 1 : 0
int CAT(va, lue) = __LINE__ + __COUNTER__;
#endif
#undef ADD
#if 0
#if nested
unterminated ' quote
#endif
#elif 1
int shown;
#endif
_Pragma("once") void f(void) { LOG("%d", 1); LOG0("x"); OPT("y"); REST("%d", 2); }
#pragma pack(pop)
