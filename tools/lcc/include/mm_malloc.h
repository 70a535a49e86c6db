/* mm_malloc.h of the Lcc.exe syntax checker: the aligned allocation that
   goes with the compiler's vector intrinsics, which <malloc.h> includes. */
#ifndef _MM_MALLOC_H_INCLUDED
#define _MM_MALLOC_H_INCLUDED
#include <stdlib.h>
void *_mm_malloc(size_t _Size, size_t _Alignment);
void _mm_free(void *_Memory);
#endif
