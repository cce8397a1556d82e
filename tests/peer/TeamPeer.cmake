# A team kept by the web and community stand-ins together.
target_sources(brindle_peer PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/TeamPeer.cpp ${CMAKE_CURRENT_SOURCE_DIR}/TeamPeerDirectory.cpp)
