/*
 * Puts size checks in front of SDL's allocation functions: a request over the limit gets null, any
 * other goes to the saved originals.
 */
#include "engine/scene/VSdlAllocationLimit.h"

#include <SDL.h>

namespace {

SDL_malloc_func g_malloc = nullptr;
SDL_calloc_func g_calloc = nullptr;
SDL_realloc_func g_realloc = nullptr;

void* LimitedMalloc(size_t size)
{
    return size > kSdlAllocationLimit ? nullptr : g_malloc(size);
}

void* LimitedCalloc(size_t count, size_t size)
{
    // Dividing avoids overflow in count * size; size 0 is tested first to avoid dividing by zero.
    if (size != 0 && count > kSdlAllocationLimit / size)
        return nullptr;
    return g_calloc(count, size);
}

void* LimitedRealloc(void* block, size_t size)
{
    return size > kSdlAllocationLimit ? nullptr : g_realloc(block, size);
}

}  // namespace

void InstallSdlAllocationLimit()
{
    // A second pass would save the wrappers as originals, and they would call themselves
    // endlessly.
    if (g_malloc)
        return;
    SDL_free_func freeBlock = nullptr;
    // The originals stay underneath, so blocks SDL took before are freed as before.
    SDL_GetMemoryFunctions(&g_malloc, &g_calloc, &g_realloc, &freeBlock);
    SDL_SetMemoryFunctions(LimitedMalloc, LimitedCalloc, LimitedRealloc, freeBlock);
}
