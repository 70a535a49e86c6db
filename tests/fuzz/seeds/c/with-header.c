/*
 * Includes h.h twice; the H_H guard leaves the second reading empty.
 */
#include "h.h"
#include "h.h"
int main(void) { return H(2) + LIMIT; }
@@#ifndef H_H
#define H_H
#define LIMIT 10
#define H(x) ((x) * LIMIT)
int helper(int);
#endif
