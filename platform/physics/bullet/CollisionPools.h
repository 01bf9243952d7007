#pragma once

#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>

#include <memory>

namespace rw::bullet {

// Bullet's default pools hold 4,096 contact manifolds and 4,096 collision algorithms for each world, allocated and
// cleared up front: 3.6 MB a world, a quarter of a headless game's memory. A level meets a few dozen pairs at once,
// and past its pool Bullet takes memory from the heap as it goes, so the pools' size changes the memory only.
inline std::unique_ptr<btDefaultCollisionConfiguration> MakeCollisionConfiguration() {
    constexpr int PoolSize = 256;
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = PoolSize;
    info.m_defaultMaxCollisionAlgorithmPoolSize = PoolSize;
    return std::make_unique<btDefaultCollisionConfiguration>(info);
}

}  // namespace rw::bullet
